#pragma once
// The checks with which completing a counter sale stops before anything is written: a
// voucher of memo lines only, the receipt limit of a receipt prefix, and the lines that
// cannot be sold as they stand. Pure, so that the window and its tests share them.

#include "base/decimal.h"

#include <QList>

#include <functional>

namespace qiro::parts {

// Memo lines without any line to bill (part, non-article or work item).
bool CounterMemoLinesOnly(const QList<int> &itemTypes);

enum class TReceiptLimit
{
    Within,
    // Over the limit with an invoice prefix in the pair: the voucher goes over to it (1003706).
    SwitchToInvoice,
    // Over the limit without an invoice prefix (1003707).
    Refused
};
TReceiptLimit CounterReceiptLimit(bool receipt, const qiro::Decimal &limit, const qiro::Decimal &invoiceGross,
                                  bool hasInvoicePrefix);

struct TCounterLineCheck
{
    int itemType = 0;
    int verify = 0;
    int orderState = 0;
    qiro::Decimal currPrice;
    // For the margin of a hand discount: the line's discount kind, its net value (home
    // currency), its quantity and the part's store price.
    int discountId = 0;
    qiro::Decimal value, quantity, storePrice;
};
// What a hand-discounted part line must keep over its store price.
struct TCounterMarginRule
{
    int handDiscountId = 0;
    qiro::Decimal minMarginPercent;
};
enum class TLineRefusal
{
    None,
    Faulty,       // the server marked the line (VERIFY -1): 1003468
    ZeroPrice,    // a part without a price where the prefix bans it
    ZeroPriceKept, // a part without a price the seller would not sell so when warned
    DeletedOrder, // a line of a deleted buyer order: 1013073
    BelowMargin   // a hand discount below the user's minimum margin: 1011501
};
// The first line that cannot be sold, with its reason; -1 when all can. Where the prefix
// warns of a part without a price (and does not ban it), zeroPriceAccepted is asked about
// such a line, by its position, when the checks reach it.
int CounterRefusedLine(const QList<TCounterLineCheck> &lines, bool zeroPriceBanned, TLineRefusal &reason,
                       const TCounterMarginRule &margin = {},
                       const std::function<bool(int)> &zeroPriceAccepted = {});

// How a refusal of the completion call is told: by its text, formatted with the arguments
// the error carries or plain; a text id of 0 for a code not among them (the error trap's).
struct TCounterWriteRefusal
{
    int textId = 0;
    bool formatted = false;
};
TCounterWriteRefusal CounterWriteRefusal(int code);

} // namespace qiro::parts
