#pragma once
// The payment rule of the counter voucher's head: which deadline days a chosen payment
// type gives, and whether the prefix allows them. Pure, so that the window and its tests
// share one rule.

#include <QString>

namespace qiro::parts {

struct TCounterPayment
{
    int kind = 0;              // ptype_type: 1 cash, 2 transfer, 3 card
    bool bankAutomat = false;  // banktech: an automatic cash or bank payment
    int payTypeDays = 0;       // the payment type's DEF_DEADLINE
    bool buyersDefaultType = false;
    bool buyersDeadlineIsDefault = false;
    int buyerDays = 0;         // the buyer's cus_deadline
    bool prefixHasPayType = false;
    int prefixDays = 0;        // the prefix's def_deadline
    QString currencyCode;
};

struct TCounterPaymentResult
{
    // An automatic cash or bank payment outside the home currency "HUF": refused.
    bool refused = false;
    int days = 0;
    // The days were more than the prefix allows (text 1012984) and were put back.
    bool overPrefix = false;
};

TCounterPaymentResult CounterPaymentDays(const TCounterPayment &p);

} // namespace qiro::parts
