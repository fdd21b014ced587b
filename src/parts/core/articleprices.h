#pragma once
// Price and id-list arithmetic of the part window: the margin percentage that applies to
// a part, the sale price proposed by a higher maximum supplier price, and id lists cut
// into texts the server procedures accept.

#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

// The own margin group's percentage when it is chosen and known, else the part group's
// margin group's, else 0.
double ArticleMarginPercent(int ownMarginId, int groupMarginId, const QMap<int, double> &marginValues);

// The sale price a new maximum supplier price proposes (before rounding to the home
// currency): max / (1 - percent / 100). None unless the new maximum is above the loaded
// one and the percentage is above 0 and below 100 (at 100 or more no price gives that
// margin).
std::optional<double> ProposedSellPrice(double newMaxPrice, double loadedMaxPrice, double marginPercent);

// The sale price that gives the margin (percent from the top) on the purchase price:
// price / (1 - percent / 100), before rounding; none at 100 or more, where no price
// gives that margin.
std::optional<double> MarginSalePrice(double purchasePrice, double marginPercent);

// A supplier's net price of a part reference: the stored price when it is not 0; else
// the recommended price less the margin percentage, or less the status code's margin
// percentage; else the stored price.
double SupplierNetPrice(double storedPrice, double marginPercent, double statusMarginPercent, double recommendedPrice);
// The rush-order price: the recommended price less the rush percentage while no rush
// price is stored, else the stored rush price.
double SupplierRushPrice(double storedRushPrice, double rushPercent, double recommendedPrice);

// The ids joined by "," into texts of at most maxChars characters each, in order; one
// id longer than the bound makes a text of its own.
QStringList ChunkIds(const QList<int> &ids, int maxChars);
