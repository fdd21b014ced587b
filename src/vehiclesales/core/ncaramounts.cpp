/*
 * Sums a deal's amounts as Decimals and converts foreign ones through a callback wrapped in a
 * helper that stops calling it after the first failure. Both price functions create one helper,
 * pass it the terms held in another currency and ask it once, before filling the result, whether
 * all went well. A failed result therefore keeps ok false and its amounts at 0.
 */
#include "vehiclesales/core/ncaramounts.h"

#include "base/decimal.h"

#include <QtGlobal>

namespace qiro::vhc {

namespace {

// A conversion step that runs only while every step before it succeeded.
class TNcarConversions
{
public:
    explicit TNcarConversions(const TNcarConvert &convert) : m_convert(convert) {}
    Decimal operator()(double amount, const TNcarCurrency &from, const TNcarCurrency &to)
    {
        double converted = 0;
        // After a failure the callback is not called again and 0 comes back, so the sums can run
        // on and need one check at the end.
        if (m_ok && !m_convert(amount, from, to, converted))
            m_ok = false;
        return m_ok ? Decimal::FromDouble(converted) : Decimal();
    }
    // A zero amount is no term.
    Decimal unlessZero(double amount, const TNcarCurrency &from, const TNcarCurrency &to)
    {
        return amount == 0 ? Decimal() : (*this)(amount, from, to);
    }
    bool ok() const { return m_ok; }

private:
    // Kept by reference, so the callback must outlive the helper; here each helper is a local of
    // the function that received the callback.
    const TNcarConvert &m_convert;
    bool m_ok = true;
};

} // namespace

TNcarSellPrice NcarSellPriceFull(const TNcarSellPriceInput &in, const TNcarConvert &convert)
{
    TNcarConversions conv(convert);
    const Decimal netTax = conv.unlessZero(in.regTaxNet, in.regTaxCurrency, in.sellCurrency);
    const Decimal grossTax = conv.unlessZero(in.regTaxGross, in.regTaxCurrency, in.sellCurrency);
    TNcarSellPrice out;
    if (!conv.ok())
        return out;
    out.ok = true;
    out.net = (Decimal::FromDouble(in.sellBaseNet) + Decimal::FromDouble(in.accessoriesNet) + netTax).ToDouble();
    out.gross =
        (Decimal::FromDouble(in.sellBaseGross) + Decimal::FromDouble(in.accessoriesGross) + grossTax).ToDouble();
    return out;
}

TNcarRemaining NcarRemainingAmounts(const TNcarRemainingInput &in, const TNcarConvert &convert)
{
    TNcarRemaining out;
    // Returns before any conversion, so such a deal succeeds with zeros even when no rate is
    // available.
    if (in.dealState >= 4) {
        out.ok = true;
        return out;
    }
    TNcarConversions conv(convert);
    // The home currency counts at rate 1.
    TNcarCurrency homeCurrency = in.homeCurrency;
    homeCurrency.rate = 1;
    const Decimal sale = Decimal::FromDouble(in.sellBaseGross) + Decimal::FromDouble(in.accessoriesGross);
    Decimal remaining, toPay;
    // With no sale amount the deposits are not looked at either; both amounts start from 0.
    if (!sale.IsZero()) {
        if (in.depositsInContractCurrency) {
            // The deposits are in the sell currency: they come off before the conversion.
            conv(sale.ToDouble(), in.sellCurrency, in.chosenCurrency);
            remaining = conv((sale - Decimal::FromDouble(in.depositFull)).ToDouble(), in.sellCurrency,
                             in.chosenCurrency);
            toPay = conv((sale - Decimal::FromDouble(in.customerDepositFull)).ToDouble(), in.sellCurrency,
                         in.chosenCurrency);
        } else {
            // Here the sale and the deposits are in different currencies, so each is converted
            // first and the subtraction is done in the chosen currency.
            const Decimal base = conv(sale.ToDouble(), in.sellCurrency, in.chosenCurrency);
            remaining = base - conv.unlessZero(in.depositFull, homeCurrency, in.chosenCurrency);
            toPay = base - conv.unlessZero(in.customerDepositFull, homeCurrency, in.chosenCurrency);
        }
    }
    const Decimal regTax = conv.unlessZero(in.regTaxGross, in.regTaxCurrency, in.chosenCurrency);
    const Decimal financed = conv.unlessZero(in.financedForDeposit, in.sellCurrency, in.chosenCurrency);
    const Decimal inclusion = conv.unlessZero(in.inclusion, homeCurrency, in.chosenCurrency);
    if (!conv.ok())
        return out;
    out.ok = true;
    out.remaining = (remaining + regTax - inclusion).ToDouble();
    // Only the customer's part is reduced by the financed amount: 8000 to pay, 300 tax, 500
    // inclusion and 1000 financed leave 6800.
    out.toPay = (toPay + regTax - inclusion - financed).ToDouble();
    return out;
}

double NcarDepositFromPercent(double sellPriceFullGross, double percent, int decimals)
{
    const Decimal deposit =
        Decimal::FromDouble(sellPriceFullGross) * Decimal::FromDouble(percent) / Decimal::FromString(u"100");
    // The clamp keeps the decimals within 0 to 10. For example, 10 percent of 12345 is 1234.5,
    // which gives 1235 at 0 decimals.
    return deposit.Rounded(qBound(0, decimals, 10)).ToDouble();
}

} // namespace qiro::vhc
