/*
 * Answers, from plain values and without keeping state, what a move voucher between stores and
 * sites may do. The functions do not call each other. Quantities are doubles, so the limits from
 * the stock row, the order, the free stock and the service minimum get a small tolerance, while
 * the reversed quantity is compared exactly.
 */
#include "parts/core/sitemoverules.h"

#include "parts/core/mixmoverules.h"

#include <cmath>

namespace qiro::parts {

bool SiteMoveDestinationSiteOk(int moveType, int ownSiteId, int destinationSiteId)
{
    if (destinationSiteId <= 0)
        return false;
    if (moveType == SiteMoveOut)
        return destinationSiteId != ownSiteId;
    return destinationSiteId == ownSiteId;
}

TSiteMoveButtons SiteMoveButtons(int moveType, bool editable, bool hasHead, int currentItem)
{
    TSiteMoveButtons b;
    b.receivedVisible = moveType == SiteMoveIn;
    b.receivedEnabled = b.receivedVisible && !hasHead;
    b.newEnabled = editable && !b.receivedVisible;
    b.okEnabled = editable && currentItem > 0;
    b.orderVisible = moveType == SiteMoveOut;
    b.orderEnabled = b.orderVisible && editable;
    b.printVisible = moveType == SiteMoveOut;
    b.storeVisible = moveType == StoreToStoreMove || moveType == SiteMoveOut;
    b.storeEnabled = b.storeVisible && editable;
    return b;
}

TSiteMoveRowButtons SiteMoveRowButtons(bool editable, int currentItem, bool autoChangePart, bool changePartGroup,
                                       bool receivedVisible)
{
    TSiteMoveRowButtons b;
    b.modify = editable && currentItem >= 1 && !(autoChangePart && changePartGroup);
    b.remove = b.modify && !receivedVisible;
    return b;
}

bool SiteMoveOutQuantityFits(const TSiteMoveOutQuantity &q)
{
    if (q.quantity == 0 || q.quantity > q.rowQuantity + StoreQuantityTolerance)
        return false;
    if (q.hasOrder && q.quantity > q.ordered + StoreQuantityTolerance)
        return false;
    if (q.reversing && q.quantity > q.reversed)
        return false;
    return !(q.limitedByFreeStock && q.quantity > q.freeSum + StoreQuantityTolerance);
}

bool SiteMoveInQuantityFits(double quantity, bool reversing, double reversed)
{
    return quantity != 0 && !(reversing && quantity > reversed);
}

TServiceMinimumCheck SiteMoveServiceMinimum(double quantity, double freeSum, double serviceMinimum,
                                            bool systemAllows, bool userAllowed)
{
    // What may leave without touching the minimum is freeSum less serviceMinimum. With 10 free and
    // a minimum of 3, sending 7 passes, while sending 8 is 1 over and gives Warn or Refuse.
    if (quantity - (freeSum - serviceMinimum) <= StoreQuantityTolerance)
        return TServiceMinimumCheck::Pass;
    return systemAllows && userAllowed ? TServiceMinimumCheck::Warn : TServiceMinimumCheck::Refuse;
}

double SiteMoveOutFreeSum(double ordered, double freeStock, bool existingItem, double itemQuantity, int moveType,
                          bool sameSites)
{
    double sum = ordered + freeStock;
    // An existing item's quantity is no longer in the free stock: 6 free and an item of 4 give 10.
    // The absolute value covers reversal items, which are written negative.
    if (existingItem && ordered == 0 && !(moveType == StoreToStoreMove && sameSites))
        sum += std::abs(itemQuantity);
    return sum;
}

TSiteMovePlaces SiteMoveWrittenPlaces(const TSiteMovePlaces &entered, bool reversal)
{
    if (!reversal)
        return entered;
    // Type and id move together: 2 pieces entered from 1/10 to 1/20 are written as -2 from 1/20 to
    // 1/10.
    TSiteMovePlaces w;
    w.fromType = entered.toType;
    w.fromId = entered.toId;
    w.toType = entered.fromType;
    w.toId = entered.fromId;
    w.quantity = -entered.quantity;
    return w;
}

} // namespace qiro::parts
