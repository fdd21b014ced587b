/*
 * Computes the signed amount that makes a cash total payable and reads the kind and booking
 * parameter of the item to write off its sign. SettlementRounding builds on CashTotalRounding
 * except for negative Czech rows, while CashRoundingItem takes a rounding already computed. The
 * functions keep no state and can be called in any order.
 */
#include "invoicing/core/cashrounding.h"

#include "shell/datamod.h"

namespace qiro::invoicing {

namespace {

// The nearest whole unit, halves to the even one.
Decimal RoundHalfEven(const Decimal &value)
{
    // Cutting the decimals leaves the neighbour nearer zero, so on a tie an odd one moves one unit
    // further out by the value's sign: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
    const Decimal down = value.Truncated(0);
    if ((value - down).Abs() != Decimal::FromString(u"0.5"))
        return value.Rounded(0);
    const long long downUnits = down.units() / Decimal::One;
    return downUnits % 2 == 0 ? down : down + Decimal(value.Sign());
}

// Just under a half, so that a whole total stays put: 13.00 becomes 13.49999 and rounds to 13,
// where a full half would tie and go to 14. 12.30 becomes 12.79999 and rounds to 13.
const Decimal kCzechShift = Decimal::FromString(u"0.49999");

} // namespace

Decimal CashTotalRounding(const Decimal &total, bool czech)
{
    if (!czech) {
        // The whole amount, as the fixed format without decimals gives it.
        const Decimal whole = total.Rounded(0);
        return Decimal(Tdata_mod::CashRoundingAdjustment(int(whole.units() / Decimal::One)));
    }
    return RoundHalfEven(total + kCzechShift) - total;
}

TCashRoundingItem CashRoundingItem(const Decimal &rounding, const QString &documentKind)
{
    const bool payment = documentKind == QLatin1String("T");
    TCashRoundingItem item;
    item.amount = rounding.Abs();
    // A rounding of -0.40 on a payment becomes a "J" item of 0.40 on "cashier_bookid_k". Zero
    // takes the negative road for the kind but is booked on "cashier_bookid_t".
    if (rounding.Sign() > 0)
        item.kind = documentKind;
    else
        item.kind = payment ? QStringLiteral("J") : QStringLiteral("T");
    const bool takenIn = (rounding.Sign() < 0 && payment) || (rounding.Sign() > 0 && !payment);
    item.bookingParameter = takenIn ? QStringLiteral("cashier_bookid_k") : QStringLiteral("cashier_bookid_t");
    return item;
}

bool InvoiceFitsCashDirection(int direction, int invoiceInOut, const Decimal &hasToPay)
{
    if (direction == 1)
        return (invoiceInOut == 1 && hasToPay.Sign() < 0) || (invoiceInOut == 2 && hasToPay.Sign() > 0);
    if (direction == 2)
        return (invoiceInOut == 1 && hasToPay.Sign() > 0) || (invoiceInOut == 2 && hasToPay.Sign() < 0);
    return false;
}

QString CashItemGridText(const QString &itemText, const QString &projectName)
{
    if (projectName.isEmpty())
        return itemText;
    const QString joined = itemText + QLatin1Char(' ') + projectName;
    return joined.size() > 59 ? itemText : joined;
}

bool SettlementRowTakesPart(int ptypeType, bool transfersPrinted, bool closeAfterFinish, bool transferAnswer)
{
    if (ptypeType != 2 && ptypeType != 3)
        return true;
    return transfersPrinted && (closeAfterFinish || transferAnswer);
}

TSettlementRounding SettlementRounding(const Decimal &runningTotal, const Decimal &rowValue, bool czech)
{
    TSettlementRounding r;
    if (czech) {
        // A negative row mirrors the positive case: for a total of 12.30, -12.79999 rounds to -13,
        // so d is -0.70 instead of 0.70.
        r.amount = rowValue.Sign() >= 0 ? CashTotalRounding(runningTotal, true)
                                        : runningTotal + RoundHalfEven(-runningTotal - kCzechShift);
    } else {
        r.amount = CashTotalRounding(rowValue.Sign() < 0 ? -runningTotal : runningTotal, false);
    }
    r.kind = r.amount.Sign() > 0 ? QStringLiteral("J") : QStringLiteral("T");
    r.bookingParameter = r.amount.Sign() * rowValue.Sign() > 0 ? QStringLiteral("cashier_bookid_k")
                                                               : QStringLiteral("cashier_bookid_t");
    return r;
}

Decimal CurrencyBatchRate(const Decimal &homeValue, const Decimal &currencyAmount)
{
    return currencyAmount.IsZero() ? Decimal() : homeValue / currencyAmount;
}

bool OpeningBatchesBalanced(const Decimal &opening, const Decimal &recorded)
{
    return (opening - recorded).Abs() <= Decimal::FromString(u"0.01");
}

} // namespace qiro::invoicing
