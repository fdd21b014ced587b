#include "invoicing/core/cashrounding.h"

#include "shell/datamod.h"

namespace qiro::invoicing {

Decimal CashTotalRounding(const Decimal &total, bool czech)
{
    if (!czech) {
        // The whole amount, as the fixed format without decimals gives it.
        const Decimal whole = total.Rounded(0);
        return Decimal(Tdata_mod::CashRoundingAdjustment(int(whole.units() / Decimal::One)));
    }
    const Decimal shifted = total + Decimal::FromString(u"0.49999");
    Decimal nearest = shifted.Rounded(0);
    // Ties go to the even whole unit.
    if ((shifted - shifted.Truncated(0)).Abs() == Decimal::FromString(u"0.5")) {
        const Decimal down = shifted.Truncated(0);
        const long long downUnits = down.units() / Decimal::One;
        nearest = downUnits % 2 == 0 ? down : down + Decimal(shifted.Sign());
    }
    return nearest - total;
}

TCashRoundingItem CashRoundingItem(const Decimal &rounding, const QString &documentKind)
{
    const bool payment = documentKind == QLatin1String("T");
    TCashRoundingItem item;
    item.amount = rounding.Abs();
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

Decimal CurrencyBatchRate(const Decimal &homeValue, const Decimal &currencyAmount)
{
    return currencyAmount.IsZero() ? Decimal() : homeValue / currencyAmount;
}

bool OpeningBatchesBalanced(const Decimal &opening, const Decimal &recorded)
{
    return (opening - recorded).Abs() <= Decimal::FromString(u"0.01");
}

} // namespace qiro::invoicing
