#pragma once
// Widget-free rules of the buyer order voucher and its item editor: the sums and the
// proposed deposit over the item rows, whether a row's ordered quantity is covered, the
// line value, the discount built into the unit price, the quantity checks of a line and
// the texts of the final write's refusals. Money is qiro::Decimal, rounded to the home
// currency's decimals where the voucher rounds.

#include "base/decimal.h"

#include <QList>

namespace qiro::parts {

// One item row of the voucher as the sums read it.
struct TBuyerOrderRow
{
    // False for a row of the order that the user removed ("Storno").
    bool live = true;
    Decimal ordered, received, reserved;
    // Discount %, unit net price in the order's currency, VAT %, deposit % of the part group.
    Decimal discount, currPrice, taxRate, defDeposit;
    // Net value and VAT in the order's currency.
    Decimal currNetto, currVat;
    int state = 0;
    int zizItem = 0, zizHead = 0, emailItem = 0, emailHead = 0;
};

struct TBuyerOrderSumRules
{
    // The head query has a row.
    bool headOpen = true;
    // The buyer takes no deposit ("ORDER_DEP_UNPERM").
    bool depositUnpermitted = false;
    int prefixOrderType = 0;
    bool editMode = true, permitMode = false, reserveMode = false;
    int headState = 0;
    int homeDecimals = 2;
};

struct TBuyerOrderSums
{
    Decimal net, vat, gross;
    // Proposed from the rows, rounded to the home decimals.
    Decimal deposit;
    bool arrivedAny = false, allCovered = false, okAllowed = false;
    bool zizSent = false, emailSent = false;
    // A live row with a received quantity: the buyer can no longer change.
    bool anyReceived = false;
};

// Ordered − received ≤ reserved: what is still to come is reserved.
bool BuyerOrderRowCovered(const TBuyerOrderRow &row);
TBuyerOrderSums BuyerOrderSums(const QList<TBuyerOrderRow> &rows, const TBuyerOrderSumRules &rules);

// The order types that take no deposit.
inline constexpr int kNoDepositOrderType = 13;

struct TBuyerOrderLineValue
{
    Decimal net, vat;
    // The unit price with VAT.
    Decimal grossPrice;
};

// The line's net (the discount applied unless it is built into the price), its VAT on the
// rounded net, and the gross unit price.
TBuyerOrderLineValue BuyerOrderLineValue(Decimal quantity, Decimal netPrice, Decimal discount, Decimal taxRate,
                                         bool discountInPrice, int homeDecimals);
// The list price with the discount built in, to two decimals.
Decimal DiscountedUnitPrice(Decimal listPrice, Decimal discount);
// The net unit price of a typed gross price.
Decimal NetFromGrossPrice(Decimal grossPrice, Decimal taxRate);

// The quantity checks of a line before it is written; the text id of the refusal or 0.
struct TBuyerOrderQuantityCheck
{
    Decimal quantity;
    // Free stock for the order type (as the server gives it, without this line), the
    // line's quantity when the editor opened, what is still open (ordered − received) and
    // what is reserved.
    Decimal freeStock, startQuantity, openQuantity, reserved;
    int prefixOrderType = 0;
};
int BuyerOrderQuantityRefusal(const TBuyerOrderQuantityCheck &check);

// The text of a refusal of the final write by the server's error number (0: not one of
// the write's own refusals, the error goes to the error trap). formatted tells whether the
// server's text is shown inside the text.
struct TBuyerOrderWriteRefusal
{
    int textId = 0;
    bool formatted = false;
};
TBuyerOrderWriteRefusal BuyerOrderWriteRefusal(int errorNumber, bool depositGiven);

} // namespace qiro::parts
