/*
 * Holds the decisions behind a stock movement voucher as functions without state: direction,
 * storno, partner, print kind, row values and a few texts. Direction comes first, since the storno
 * test and the sign of a row's quantity both compare a computed direction with the stored in/out
 * flag. The item order reaches a query by replacing a marker line, and only with one of a fixed
 * set of texts.
 */
#include "parts/core/movevoucher.h"

#include "base/langtext.h"

namespace qiro::parts {

bool IsOutsideStoreType(int storeType)
{
    return storeType == 0 || storeType == 2 || storeType == 3 || storeType == 7;
}

int MoveVoucherDirection(int voucherSiteId, const QVariant &fromSiteId, const QVariant &toSiteId, int fromStoreType,
                         int toStoreType)
{
    const bool fromHere = !fromSiteId.isNull() && fromSiteId.toInt() == voucherSiteId;
    const bool toHere = !toSiteId.isNull() && toSiteId.toInt() == voucherSiteId;
    // When both sites are the voucher's own, the store types decide. Types 1 to 2 give 2 (out), 2
    // to 1 falls through to 1 (in), and 1 to 1 ends as 0. With both types outside, out wins
    // because it is tested first.
    if (fromHere && !(toHere && !IsOutsideStoreType(toStoreType)))
        return 2;
    if (toHere)
        return fromSiteId.isNull() || !fromHere || IsOutsideStoreType(fromStoreType) ? 1 : 0;
    return 0;
}

// An internal voucher (direction 0) is never a storno; one with a direction but a null flag counts
// as one.
bool IsStornoMoveVoucher(int direction, const QVariant &inOutFlag)
{
    return direction != 0 && (inOutFlag.isNull() || direction != inOutFlag.toInt());
}

TMovePartnerKind MovePartnerKind(bool hasCustomer, int moveType, const QString &workerName)
{
    if (hasCustomer)
        return mpCustomer;
    if (moveType == 19 || moveType == 23)
        return mpWorker;
    // Kind 25 depends on the worker's name, while 19 and 23 give the worker even when the name is
    // empty.
    if (moveType == 25)
        return workerName.isEmpty() ? mpStore : mpWorker;
    return mpSite;
}

int MoveVoucherPrintKind(int prefixGroup, int moveType)
{
    switch (prefixGroup) {
    case 3:
    case 5:
        return 6;
    case 4:
        for (const int t : {1, 2, 10, 20, 25, 26})
            if (moveType == t)
                return 6;
        return 5;
    case 7:
        return 5;
    default:
        return 0;
    }
}

// Only type 0 counts as outside here, a narrower rule than IsOutsideStoreType: a row from type 2
// to type 1 gives 0.
int MoveRowDirection(int fromStoreType, int toStoreType)
{
    if (fromStoreType == 0 && toStoreType != 0)
        return 1;
    if (fromStoreType != 0 && toStoreType == 0)
        return 2;
    return 0;
}

QString MoveItemInvoiceText(const QString &invoiceNumber, int moveType, double quantity,
                            const QVariant &certifiedQuantity, const QString &certifiedText)
{
    if (!invoiceNumber.trimmed().isEmpty())
        return invoiceNumber;
    // The quantities are doubles, so equality is tested with a small tolerance. 5 certified of 5
    // shows the text, 2 of 5 shows nothing.
    if (moveType == 2 && !certifiedQuantity.isNull() && qAbs(certifiedQuantity.toDouble() - quantity) < 1e-9)
        return certifiedText;
    return QString();
}

double MoveItemQuantity(double quantity, int rowDirection, const QVariant &inOutFlag)
{
    // Row direction 1 against flag 2 turns 3 into -3. A null flag also negates, but a row of
    // direction 0 keeps its sign.
    if (rowDirection != 0 && (inOutFlag.isNull() || rowDirection != inOutFlag.toInt()))
        return -quantity;
    return quantity;
}

bool MoveItemShowsCurrencyPrice(bool ownCurrency, int moveType)
{
    return !ownCurrency && (moveType == 1 || moveType == 2);
}

bool MoveVoucherOffersReservations(int moveType)
{
    for (const int t : {1, 2, 8, 10, 25})
        if (moveType == t)
            return true;
    return false;
}

bool MoveVoucherOffersBarcodeLabels(int moveType, int barcodeColumns)
{
    return barcodeColumns >= 1 && (moveType == 1 || moveType == 2 || moveType == 8 || moveType == 25);
}

QString MoveVoucherItemOrder(const QString &requested)
{
    // The order goes into the statement's text: only the orders the callers use pass.
    const QString simplified = requested.simplified().toLower().remove(u' ');
    // Case and blanks are ignored in the comparison, and the literal from this list is returned,
    // never the requested text: "ART_NUMBER,Item_No" gives "art_number, item_no".
    for (const char *order : {"locator_to, item_no", "locator_from, item_no", "art_number, item_no"})
        if (simplified == QString::fromLatin1(order).remove(u' '))
            return QString::fromLatin1(order);
    return QStringLiteral("item_no");
}

QString MoveVoucherOrderMarker()
{
    // The marker is itself an SQL comment, so a query still carrying it stays valid and merely has
    // no order.
    return QStringLiteral("--item order");
}

QStringList WithMoveVoucherItemOrder(const QStringList &sql, const QString &order)
{
    QStringList out = sql;
    // The marker must be alone on its line, apart from surrounding blanks; a query without it
    // comes back unchanged.
    for (QString &line : out)
        if (line.trimmed() == MoveVoucherOrderMarker())
            line = QStringLiteral("ORDER BY ") + MoveVoucherItemOrder(order);
    return out;
}

TMovePartnerAddress SplitMovePartnerAddress(const QString &firstLine, const QString &secondLine)
{
    TMovePartnerAddress a;
    const int blank = firstLine.indexOf(u' ');
    // Without a blank the whole line is taken as the postcode and the city stays empty.
    if (blank < 0) {
        a.postcode = firstLine;
    } else {
        a.postcode = firstLine.left(blank);
        a.city = firstLine.mid(blank + 1);
    }
    a.street = secondLine;
    return a;
}

QString MoveVoucherExciseLabel(const QVariant &inOutFlag, const QString &exciseNumber, const QString &licenceNumber)
{
    if (exciseNumber.trimmed().isEmpty() && licenceNumber.trimmed().isEmpty())
        return QString();
    // Only flag 1 names the supplier; null and every other value name the buyer. Below, the excise
    // number takes precedence when both numbers are given.
    const QString side = !inOutFlag.isNull() && inOutFlag.toInt() == 1
                             ? GetLangText(1002327, QStringLiteral("Szállító"))
                             : GetLangText(1002261, QStringLiteral("Vevő"));
    const QString number = !exciseNumber.trimmed().isEmpty()
                               ? GetLangText(4000046, QStringLiteral("jövedéki engedély szám"))
                               : GetLangText(4000133, QStringLiteral("működési engedély szám"));
    return side + u' ' + number + u':';
}

} // namespace qiro::parts
