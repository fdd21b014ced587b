#pragma once
// The money rules of the cash desk that need no window: the rounding of a cash total
// (to 5 units, or in the Czech way to the next whole unit), the kind and booking title
// of the rounding item, whether an invoice fits the document's direction, and the item
// text shown in the document's grid, the change, and the checks of a desk's opening
// currency batches. Amounts are exact decimals (base/decimal.h).

#include "base/decimal.h"

#include <QString>

namespace qiro::invoicing {

// The rounding that makes a home-currency cash total payable: outside "CZ" the whole
// amount goes to the nearest multiple of 5 (1, 2 down; 3, 4, 6, 7 to 5; 8, 9 up; the
// sign of the total kept), in "CZ" round(total + 0.49999) - total, ties to even.
Decimal CashTotalRounding(const Decimal &total, bool czech);

// The rounding item of a document of kind "J" (receipt) or "T" (payment): written with
// the absolute amount, as the document's kind for a positive rounding and as the other
// kind for a negative one, booked on "cashier_bookid_k" when a negative rounding meets a
// payment or a positive one a receipt, else on "cashier_bookid_t".
struct TCashRoundingItem
{
    QString kind;
    QString bookingParameter;
    Decimal amount;
};
TCashRoundingItem CashRoundingItem(const Decimal &rounding, const QString &documentKind);

// Whether an invoice (in_out 1 incoming, 2 outgoing; has_to_pay as the server gives it)
// can be settled by a document of direction 1 (receipt) or 2 (payment). The bounds are
// strict: an invoice with nothing to pay fits neither.
bool InvoiceFitsCashDirection(int direction, int invoiceInOut, const Decimal &hasToPay);

// The grid text of an item: the item text, a blank and the project name, or the item
// text alone when both would exceed 59 characters.
QString CashItemGridText(const QString &itemText, const QString &projectName);

// The change to give: paid - to pay (negative when too little was paid).
inline Decimal CashChange(const Decimal &paid, const Decimal &toPay)
{
    return paid - toPay;
}

// Settlement runs of the cashier's window. A waiting invoice of payment kind 2 or 3
// (transfer, card) gets cash items only when transfers are printed at the desk and the
// run closes the window afterwards or the cashier said so.
bool SettlementRowTakesPart(int ptypeType, bool transfersPrinted, bool closeAfterFinish, bool transferAnswer);
// The rounding item of a run: d for the running total T (always counted up) of a run
// whose current invoice has the value E: in "CZ" to the next whole unit in E's
// direction, elsewhere to 5 units of T taken with E's sign. Written as "J" for d > 0,
// else "T", on "cashier_bookid_k" when d and E have the same sign.
struct TSettlementRounding
{
    Decimal amount; // d, signed
    QString kind;
    QString bookingParameter;
};
TSettlementRounding SettlementRounding(const Decimal &runningTotal, const Decimal &rowValue, bool czech);

// The rate of a currency stock batch: home value / currency amount, 0 for no amount.
Decimal CurrencyBatchRate(const Decimal &homeValue, const Decimal &currencyAmount);
// Whether the opening batches of a cash desk add up to its opening amount (within 0.01).
bool OpeningBatchesBalanced(const Decimal &opening, const Decimal &recorded);

} // namespace qiro::invoicing
