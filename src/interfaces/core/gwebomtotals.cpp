/*
 * Sums the lines in Decimal, scales the sums where a percentage applies and hands the totals back
 * as doubles, keeping nothing between calls.
 */
#include "interfaces/core/gwebomtotals.h"

#include "base/decimal.h"

namespace qiro::interfaces {

TGweBomTotals GweBomTotals(const QList<TGweBomLine> &lines, int dawaPercent)
{
    Decimal dealer, accepted, importer;
    for (const TGweBomLine &l : lines) {
        dealer += Decimal::FromDouble(l.dealerAmount);
        accepted += Decimal::FromDouble(l.accepted);
        importer += Decimal::FromDouble(l.importerAmount);
    }
    Decimal dealerAfter = dealer, importerAfter = importer;
    // The sums are scaled, not the lines: at 80 percent, sums of 100, 90 and 120 give 80 after
    // DAWA, 72 accepted and 96 after DAWA; at 0 or below they stay as they are.
    if (dawaPercent > 0) {
        const Decimal factor = Decimal(dawaPercent) / Decimal(100);
        accepted = accepted * factor;
        dealerAfter = dealerAfter * factor;
        importerAfter = importerAfter * factor;
    }
    // Filled by position, so the order has to follow the fields of TGweBomTotals.
    return {dealer.ToDouble(), accepted.ToDouble(), dealerAfter.ToDouble(), importer.ToDouble(),
            importerAfter.ToDouble()};
}

} // namespace qiro::interfaces
