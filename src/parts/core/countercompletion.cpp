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
    return memo;
}

TReceiptLimit CounterReceiptLimit(bool receipt, const qiro::Decimal &limit, const qiro::Decimal &invoiceGross,
                                  bool hasInvoicePrefix)
{
    if (!receipt || limit <= qiro::Decimal() || invoiceGross <= limit)
        return TReceiptLimit::Within;
    return hasInvoicePrefix ? TReceiptLimit::SwitchToInvoice : TReceiptLimit::Refused;
}

int CounterRefusedLine(const QList<TCounterLineCheck> &lines, bool zeroPriceBanned, TLineRefusal &reason,
                       const TCounterMarginRule &margin)
{
    reason = TLineRefusal::None;
    for (int i = 0; i < lines.size(); ++i) {
        const TCounterLineCheck &l = lines.at(i);
        const qiro::Decimal cost = l.storePrice * l.quantity;
        const bool handDiscounted = l.itemType == 1 && margin.handDiscountId > 0 &&
                                    l.discountId == margin.handDiscountId && !l.storePrice.IsZero() && !cost.IsZero();
        if (l.verify == -1)
            reason = TLineRefusal::Faulty;
        else if (l.itemType == 1 && zeroPriceBanned && l.currPrice.IsZero())
            reason = TLineRefusal::ZeroPrice;
        else if (l.orderState == 90)
            reason = TLineRefusal::DeletedOrder;
        else if (handDiscounted && (l.value - cost) / cost * qiro::Decimal(100) < margin.minMarginPercent)
            reason = TLineRefusal::BelowMargin;
        if (reason != TLineRefusal::None)
            return i;
    }
    return -1;
}

} // namespace qiro::parts
