#pragma once
// Widget-free rules of the buyer order voucher and its item editor: the sums and the
// proposed deposit over the item rows, whether a row's ordered quantity is covered, the
// line value, the discount built into the unit price, the quantity checks of a line and
// the texts of the final write's refusals. Money is qiro::Decimal, rounded to the home
// currency's decimals where the voucher rounds.

#include "base/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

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
TBuyerOrderLineValue BuyerOrderLineValue(Decimal quantity, Decimal netPrice, Decimal discount,
                                         Decimal taxRate, bool discountInPrice, int homeDecimals);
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

// A half rounded to the even neighbour (2.5 → 2, 3.5 → 4) at that many decimals.
Decimal RoundHalfEven(Decimal value, int decimals);

// One row of the order-arrived message as the voucher shows it.
struct TArrivalRow
{
    bool live = true;
    Decimal ordered, received, reserved;
    // Net unit price and discount %, net value and VAT of the row.
    Decimal price, discount, currNetto, currVat;
    QString partNumber, description;
    int buyerOrderId = 0;
};

struct TArrivalMessage
{
    // Per item: the covered rows' part numbers, values (plain numbers), "number
    // description" texts and ids; the whole order: the total of the covered rows.
    QStringList parts, values, descriptions;
    QString ids;
    Decimal total;
    // The message kind: 5 (ZIZ) or 12 (e-mail) per item, 6 or 13 for the whole order.
    int kind = 0;
    // A per-item message without a selected row (nothing is sent).
    bool nothingSelected = false;
};

// The order-arrived message over the rows (selected: the row indexes chosen for a
// per-item message); a reserved quantity other than the ordered one is priced as
// reserved, rounded half to even (per item the quantity, for the whole order the value).
TArrivalMessage BuildArrivalMessage(const QList<TArrivalRow> &rows, const QList<int> &selected, bool perItem,
                                    bool email, int headId);

// The quantity the reserve dialog proposes for a row: what is reserved, plus what is
// missing (or the free stock in order units when that is less) while stock is free.
Decimal ProposedReservation(Decimal ordered, Decimal received, Decimal reserved, Decimal freeStock,
                            Decimal unitMultiplier);

// The style id a row is drawn with (0: none): complete (80) or, in permit mode, recorded
// (10) rows 40; no part 43; a zero price where the prefix warns of it 148; else by the
// server's check 1 → 70, 2 → 67, 3 → 73.
int BuyerOrderRowStyle(int state, bool permitMode, int artId, bool zeroPriceRule, bool zeroPrice, int verify);

} // namespace qiro::parts
