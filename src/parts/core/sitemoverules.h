#pragma once
// The rules of the moves between stores and sites that need no window: which destination
// site a move type allows, which buttons the voucher offers, what an outgoing or incoming
// item may move (stock row, order, reversed move, free stock, all within 0.001), how the
// service minimum decides, and how a reversal writes its places and quantity.

namespace qiro::parts {

// Move types of the inter-site move voucher.
inline constexpr int StoreToStoreMove = 9;
inline constexpr int SiteMoveIn = 25;
inline constexpr int SiteMoveOut = 26;

// A chosen destination site: type 26 sends to another site, types 9 and 25 stay at the
// own one. No site (0 or less) never passes.
bool SiteMoveDestinationSiteOk(int moveType, int ownSiteId, int destinationSiteId);

struct TSiteMoveButtons
{
    bool receivedVisible = false, receivedEnabled = false;
    bool newEnabled = false, okEnabled = false;
    bool orderVisible = false, orderEnabled = false;
    bool printVisible = false;
    bool storeVisible = false, storeEnabled = false;
};
// The voucher's buttons by its type, the edit right, whether the temporary head exists
// and the item under the cursor (0: none).
TSiteMoveButtons SiteMoveButtons(int moveType, bool editable, bool hasHead, int currentItem);

// "Modify" and "Delete" of the item under the cursor: a change-part row is left alone
// while the server books change parts itself; items taken in from a received note are
// never deleted one by one.
struct TSiteMoveRowButtons
{
    bool modify = false, remove = false;
};
TSiteMoveRowButtons SiteMoveRowButtons(bool editable, int currentItem, bool autoChangePart,
                                       bool changePartGroup, bool receivedVisible);

// What an outgoing item's quantity is checked against.
struct TSiteMoveOutQuantity
{
    double quantity = 0, rowQuantity = 0;
    bool hasOrder = false;
    double ordered = 0;
    bool reversing = false;
    double reversed = 0;
    // The parts leave the own site on another move type than 9: the free stock limits them.
    bool limitedByFreeStock = false;
    double freeSum = 0;
};
// Non-zero and at most the stock row, the order and the free stock (each + 0.001), and at
// most the reversed quantity for a reversing item.
bool SiteMoveOutQuantityFits(const TSiteMoveOutQuantity &q);

// An incoming item: non-zero, and not above the reversed quantity when it reverses a move.
bool SiteMoveInQuantityFits(double quantity, bool reversing, double reversed);

// Sending below the service minimum: passes, passes with a warning (the system flag and the
// user's right allow it), or is refused.
enum class TServiceMinimumCheck { Pass, Warn, Refuse };
TServiceMinimumCheck SiteMoveServiceMinimum(double quantity, double freeSum, double serviceMinimum,
                                            bool systemAllows, bool userAllowed);

// The free stock the outgoing editor shows: the item's ordered quantity on top of the free
// stock, and an existing item's own quantity (no longer free) unless it moves inside the
// own site's stores.
double SiteMoveOutFreeSum(double ordered, double freeStock, bool existingItem, double itemQuantity,
                          int moveType, bool sameSites);

// The places and quantity an item is written with: a reversal swaps source and
// destination and negates the quantity.
struct TSiteMovePlaces
{
    int fromType = 0, fromId = 0, toType = 0, toId = 0;
    double quantity = 0;
};
TSiteMovePlaces SiteMoveWrittenPlaces(const TSiteMovePlaces &entered, bool reversal);

} // namespace qiro::parts
