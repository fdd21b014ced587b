#pragma once
// The quantity rule of a mixed movement's issue side: a part leaves a stock row, never
// more than the row holds and, where free stock counts, never more than is free, either
// by at most a thousandth (rounding of converted units). Leaving the quantity field the
// free stock counts for stores (type 1) and consignments at a partner (type 6); "Ok"
// checks it for stores only.

struct TMoveTempItem;

namespace qiro::parts {

// Quantities are entered to three decimals: a difference below that is none.
inline constexpr double StoreQuantityTolerance = 0.001;
inline constexpr double MixMoveQuantityTolerance = StoreQuantityTolerance;

// True when the quantity (its sign ignored) may leave the row.
bool MixIssueQuantityFits(double quantity, double rowQuantity, double freeStock, bool freeStockCounts);

// The free stock an item may take: the given free stock, plus the item's own quantity
// when an existing item is changed (what it holds is free for it again).
double MixIssueFreeStock(double freeStock, double itemQuantity, bool existingItem);

// With automatic change parts on, a mixed movement item asks the server to write the
// change part ("y") and to handle its sale price as a stock item's ("S"); off, both
// travel empty.
void MixSetChangePart(TMoveTempItem &item, bool autoChangePart);

} // namespace qiro::parts
