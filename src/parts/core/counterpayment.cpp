/*
 * Settles the deadline days of a payment: a refusal or a cash payment returns early with 0 days,
 * and other payments are capped by the prefix.
 */
#include "parts/core/counterpayment.h"

namespace qiro::parts {

TCounterPaymentResult CounterPaymentDays(const TCounterPayment &p)
{
    TCounterPaymentResult r;
    if (p.bankAutomat && p.currencyCode.compare(QLatin1String("HUF"), Qt::CaseInsensitive) != 0) {
        r.refused = true;
        return r;
    }
    // Cash is due on the day.
    if (p.kind == 1)
        return r;
    r.days = !p.buyersDefaultType || p.buyersDeadlineIsDefault ? p.payTypeDays : p.buyerDays;
    // 30 days against a prefix of 8 give days 8 and overPrefix true.
    if (p.prefixHasPayType && r.days > p.prefixDays) {
        r.overPrefix = true;
        r.days = p.prefixDays;
    }
    return r;
}

} // namespace qiro::parts
