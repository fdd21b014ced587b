/*
 * Keeps the amounts of a voucher or an opening invoice consistent after one of them changes,
 * working in place on the structure passed in. The mode functions look at which amounts are
 * already filled, and the change functions take such a mode to decide which amount gives way.
 * Changes on the currency side end in the home conversion, while changes on the home side may set
 * the rate instead.
 */
#include "invoicing/core/openinvoiceamounts.h"

#include "invoicing/core/selltotals.h"

namespace qiro::invoicing {

void PurchaseVoucherAmountChanged(TPurchaseVoucherAmounts &a, bool homeEnteredLast, bool inverseRate,
                                  int currencyDecimals, int homeDecimals)
{
    if (homeEnteredLast) {
        a.currency = a.rate.IsZero() ? a.home : ConvertToCurrency(a.home, a.rate, inverseRate).Rounded(currencyDecimals);
        return;
    }
    // The order matters: the empty home amount is handled first, so the division below never meets
    // a zero divisor. Currency 100 and home 40000 give rate 400, or 0.0025 when inverse.
    if (a.rate == Decimal(1)) {
        a.home = a.currency;
    } else if (a.home.IsZero()) {
        a.home = ConvertFromCurrency(a.currency, a.rate, inverseRate).Rounded(homeDecimals);
    } else if (!a.currency.IsZero()) {
        a.rate = inverseRate ? a.currency / a.home : a.home / a.currency;
    }
}

int OpenInvoiceModeOnNetEnter(const TOpenInvoiceAmounts &a)
{
    return !a.vat.IsZero() || !a.gross.IsZero() ? 2 : 3;
}

int OpenInvoiceModeOnVatExit(const TOpenInvoiceAmounts &a)
{
    return a.net.IsZero() && !a.gross.IsZero() ? 3 : 1;
}

int OpenInvoiceModeOnGrossEnter(const TOpenInvoiceAmounts &a)
{
    if (!a.net.IsZero())
        return 1;
    return !a.vat.IsZero() ? 2 : 3;
}

int OpenInvoiceHomeModeOnGrossEnter(const TOpenInvoiceAmounts &a)
{
    return !a.homeNet.IsZero() ? 1 : 2;
}

void OpenInvoiceRateChanged(TOpenInvoiceAmounts &a, bool inverseRate, int homeDecimals)
{
    a.homeNet = ConvertFromCurrency(a.net, a.rate, inverseRate).Rounded(homeDecimals);
    a.homeGross = ConvertFromCurrency(a.gross, a.rate, inverseRate).Rounded(homeDecimals);
    // Taken as a difference, not converted, so the rounded triad still adds up: home net 11 and
    // home gross 15 give VAT 4, even if VAT 3 at rate 1.14 would be 3.42.
    a.homeVat = a.homeGross - a.homeNet;
}

void OpenInvoiceCurrencyChanged(TOpenInvoiceAmounts &a, TAmountField field, int mode, const TOpenInvoiceTax &tax,
                                bool inverseRate, int currencyDecimals, int homeDecimals)
{
    switch (field) {
    case TAmountField::Net:
        if (mode == 3 && tax.known)
            a.vat = (a.net * tax.value / Decimal(100)).Rounded(currencyDecimals);
        a.gross = a.net + a.vat;
        break;
    case TAmountField::Vat:
        a.gross = a.net + a.vat;
        break;
    case TAmountField::Gross:
        // The VAT is rounded first and the net takes the remainder, so the typed gross is kept
        // exactly: 127 with VAT 27 leaves net 100.
        if (mode == 3 && tax.known) {
            a.vat = (a.gross * tax.constant).Rounded(currencyDecimals);
            a.net = a.gross - a.vat;
        } else if (mode == 1) {
            a.vat = a.gross - a.net;
        } else if (!a.gross.IsZero()) {
            a.net = a.gross - a.vat;
        }
        break;
    case TAmountField::None:
        break;
    }
    OpenInvoiceRateChanged(a, inverseRate, homeDecimals);
}

void OpenInvoiceHomeChanged(TOpenInvoiceAmounts &a, TAmountField field, int mode, bool inverseRate,
                            int currencyDecimals)
{
    if (field == TAmountField::Net || field == TAmountField::Vat) {
        a.homeGross = a.homeNet + a.homeVat;
    } else if (field == TAmountField::Gross) {
        if (mode == 1)
            a.homeVat = a.homeGross - a.homeNet;
        else if (!a.homeGross.IsZero())
            a.homeNet = a.homeGross - a.homeVat;
    }
    // The home triad is complete by now. A zero rate leaves the currency side untouched; otherwise
    // net and gross are converted and the VAT is their difference.
    if (a.gross.IsZero() || field == TAmountField::Net || field == TAmountField::Vat) {
        if (a.rate.IsZero())
            return;
        a.net = ConvertToCurrency(a.homeNet, a.rate, inverseRate).Rounded(currencyDecimals);
        a.gross = ConvertToCurrency(a.homeGross, a.rate, inverseRate).Rounded(currencyDecimals);
        a.vat = a.gross - a.net;
    } else if (!a.homeGross.IsZero() && !a.gross.IsZero()) {
        // Both gross amounts stand, so the rate gives way: currency gross 100 and home gross 40000
        // give 400, or 0.0025 when inverse.
        a.rate = inverseRate ? a.gross / a.homeGross : a.homeGross / a.gross;
    }
}

} // namespace qiro::invoicing
