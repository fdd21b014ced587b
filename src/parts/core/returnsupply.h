#pragma once
// The rules of a return to the supplier that need no window: the item's values (net, VAT,
// gross, a price derived from the net or the gross when none is typed, nothing derived for a
// quantity of 0), the item's quantity limits (the stock row, the free stock of an own store,
// the received quantity, each within 0.001) and the voucher's over-stock check before writing.
// Amounts are exact decimals rounded to the voucher currency's decimals.

#include "base/decimal.h"

#include <optional>

namespace qiro::parts {

struct TReturnItemValues
{
    qiro::Decimal price, net, tax, gross;
};

// The values completed as the editor does on every change: a net of 0 is quantity × price, a
// VAT of 0 (unless typed by hand) net × rate / 100, a gross of 0 net + VAT.
TReturnItemValues CompleteReturnItemValues(qiro::Decimal quantity, TReturnItemValues v, qiro::Decimal taxRate,
                                           bool manualTax, int decimals);

// The price of a typed net: net / quantity; none for a quantity of 0.
std::optional<qiro::Decimal> ReturnPriceFromNet(qiro::Decimal net, qiro::Decimal quantity, int decimals);

// The values of a typed gross: price = gross / (quantity × (1 + rate / 100)), net = quantity ×
// price (rounded), VAT = gross − net; none for a quantity of 0.
std::optional<TReturnItemValues> ReturnValuesFromGross(qiro::Decimal gross, qiro::Decimal quantity,
                                                       qiro::Decimal taxRate, int decimals);

// What an item's quantity is checked against.
struct TReturnItemQuantity
{
    double quantity = 0, rowQuantity = 0, freeStock = 0, received = 0;
    // The row is an own store (kind 1): the free stock limits it too.
    bool ownStore = false;
    bool fromReceipt = false, stockCheckOff = false;
};
bool ReturnItemQuantityFits(const TReturnItemQuantity &q);

// An item that cannot go back as it stands when "Ok" writes the voucher: more than the part's
// free stock out of an own store (kind 1), or more than its stock holds.
bool ReturnItemOverStock(double quantity, double freeStock, int targetKind, double held);

} // namespace qiro::parts
