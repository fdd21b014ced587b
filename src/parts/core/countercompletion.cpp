/*
 * Decides whether a counter sale may be completed and maps database error codes to message texts.
 * The checks are independent of each other and hold no state; the caller supplies the lines,
 * limits and any question to the user as a callback.
 */
#include "parts/core/countercompletion.h"

namespace qiro::parts {

bool CounterMemoLinesOnly(const QList<int> &itemTypes)
{
    bool memo = false;
    for (const int type : itemTypes) {
        if (type == 1 || type == 7 || type == 12)
            return false;
        memo = memo || type == 8;
    }
    // An empty list gives false, as does one with other types but no type 8.
    return memo;
}

TReceiptLimit CounterReceiptLimit(bool receipt, const qiro::Decimal &limit, const qiro::Decimal &invoiceGross,
                                  bool hasInvoicePrefix)
{
    // A limit of 0 or less switches the check off, and a gross exactly at the limit is still
    // within it.
    if (!receipt || limit <= qiro::Decimal() || invoiceGross <= limit)
        return TReceiptLimit::Within;
    return hasInvoicePrefix ? TReceiptLimit::SwitchToInvoice : TReceiptLimit::Refused;
}

int CounterRefusedLine(const QList<TCounterLineCheck> &lines, bool zeroPriceBanned, TLineRefusal &reason,
                       const TCounterMarginRule &margin, const std::function<bool(int)> &zeroPriceAccepted)
{
    reason = TLineRefusal::None;
    // Stops at the first refused line, so the callback is asked in line order and not for later
    // lines. Accepting a zero price does not end the checks for that line, and without a callback
    // such prices pass this step.
    for (int i = 0; i < lines.size(); ++i) {
        const TCounterLineCheck &l = lines.at(i);
        const qiro::Decimal cost = l.storePrice * l.quantity;
        // The cost must not be zero because the margin is divided by it: value 110 on cost 100 is
        // 10 percent, refused when the minimum is 15.
        const bool handDiscounted = l.itemType == 1 && margin.handDiscountId > 0 &&
                                    l.discountId == margin.handDiscountId && !l.storePrice.IsZero() && !cost.IsZero();
        if (l.verify == -1)
            reason = TLineRefusal::Faulty;
        else if (l.itemType == 1 && zeroPriceBanned && l.currPrice.IsZero())
            reason = TLineRefusal::ZeroPrice;
        else if (l.itemType == 1 && !zeroPriceBanned && l.currPrice.IsZero() && zeroPriceAccepted &&
                 !zeroPriceAccepted(i))
            reason = TLineRefusal::ZeroPriceKept;
        else if (l.orderState == 90)
            reason = TLineRefusal::DeletedOrder;
        else if (handDiscounted && (l.value - cost) / cost * qiro::Decimal(100) < margin.minMarginPercent)
            reason = TLineRefusal::BelowMargin;
        if (reason != TLineRefusal::None)
            return i;
    }
    return -1;
}

TCounterWriteRefusal CounterWriteRefusal(int code)
{
    struct Row
    {
        int code, textId;
        bool formatted;
    };
    static const Row rows[] = {
        {-20999, 1013133, true},  {-20991, 1013209, true},  {-20900, 1000996, true},  {-20668, 1013073, false},
        {-20667, 1012833, false}, {-20605, 2300034, false}, {-20603, 2300033, false}, {-20602, 2300032, false},
        {-20600, 2300031, false}, {-20561, 1011760, false}, {-20560, 1011754, false}, {-20559, 1011753, false},
        {-20558, 1011752, false}, {-20557, 1011751, false}, {-20556, 1011750, false}, {-20555, 1011749, false},
        {-20444, 1003838, true},  {-20122, 1011361, true},  {-20121, 1011464, true},  {-20104, 1011224, true},
        {-20103, 1011223, true},  {-20102, 1011222, true},  {-20101, 1011221, true},  {-20100, 1011476, false},
        {-20050, 1011543, true},  {-20012, 1012549, true},  {-20011, 1012121, true},  {-20010, 1012548, true}};
    for (const Row &r : rows)
        if (r.code == code)
            return {r.textId, r.formatted};
    // A code outside the table yields a default result, so callers must handle that case
    // themselves.
    return {};
}

} // namespace qiro::parts
