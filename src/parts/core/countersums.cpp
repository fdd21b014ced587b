/*
 * Adds voucher lines up into invoice, order and tender totals in one pass, then puts the overhead
 * on top of the invoice. The overhead net gathers unrounded over the lines and its VAT is worked
 * out once from that sum, so the invoice totals are complete only after the loop. Lines of other
 * item types add nothing.
 */
#include "parts/core/countersums.h"

namespace qiro::parts {

TCounterSums CounterSums(const QList<TCounterLine> &lines, bool overheadTaxKnown, const qiro::Decimal &overheadTaxRate,
                         int decimals)
{
    TCounterSums s;
    const qiro::Decimal hundred(100);
    const auto addOnce = [](QList<int> &list, int id) {
        if (id > 0 && !list.contains(id))
            list << id;
    };
    for (const TCounterLine &line : lines) {
        switch (line.itemType) {
        case 1:
        case 7:
            s.invoiceNet += line.currNet;
            s.invoiceVat += line.currVat;
            if (line.itemType == 1)
                ++s.partLines;
            addOnce(s.buyerOrderIds, line.buyerOrderId);
            addOnce(s.tenderIds, line.tenderId);
            if (line.stored && !line.partNumber.isEmpty() && !s.storedParts.contains(line.partNumber))
                s.storedParts << line.partNumber;
            if (line.overheadPercent > qiro::Decimal()) {
                if (overheadTaxKnown)
                    s.overheadNet += line.overheadPercent * line.currNet / hundred;
                else
                    s.overheadMissing = true;
            }
            break;
        case 3:
            s.orderNet += line.currNet;
            s.orderVat += line.currVat;
            break;
        case 6:
            s.tenderNet += line.currNet;
            s.tenderVat += line.currVat;
            break;
        case 12:
            s.invoiceNet += line.currNet;
            s.invoiceVat += line.currVat;
            // A later work item with an order id replaces the earlier one; one without an id
            // leaves it standing.
            if (line.toId > 0)
                s.repairOrderId = line.toId;
            break;
        default:
            break;
        }
    }
    if (s.overheadMissing)
        s.overheadNet = qiro::Decimal();
    if (!s.overheadNet.IsZero()) {
        // 10 percent overhead on a net of 2000 is 200, and at a 27 percent tax its VAT is 54. Only
        // this VAT is rounded here.
        s.overheadVat = (s.overheadNet * overheadTaxRate / hundred).Rounded(decimals);
    }
    s.invoiceNet += s.overheadNet;
    s.invoiceVat += s.overheadVat;
    return s;
}

} // namespace qiro::parts
