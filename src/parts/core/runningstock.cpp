/*
 * Sums the movements in decimals and converts each result to double only for output, so binary
 * rounding does not build up along the list and tip a zero stock below zero.
 */
#include "parts/core/runningstock.h"

#include "base/decimal.h"

namespace qiro::parts {

TRunningStock RunningStock(double opening, const QList<double> &signedQuantities)
{
    TRunningStock out;
    Decimal stock = Decimal::FromDouble(opening);
    for (int i = 0; i < signedQuantities.size(); ++i) {
        stock += Decimal::FromDouble(signedQuantities.at(i));
        const double value = stock.ToDouble();
        out.running << value;
        // Set once: opening 5 with -3, -4, +6 runs 2, -2, 4 and keeps index 1.
        if (out.firstNegative < 0 && value < 0)
            out.firstNegative = i;
    }
    return out;
}

} // namespace qiro::parts
