#pragma once
// The amount rules of the vehicle purchase voucher and of the opening invoices of
// customer accounts: which amount follows which when one is typed, on exact decimals.
// Pure logic (no widgets), so that the rules can be checked as tables.

#include "base/decimal.h"

namespace qiro::invoicing {

// The purchase voucher's two amounts: in the voucher's currency and at home, with the rate.
struct TPurchaseVoucherAmounts
{
    Decimal currency, home, rate;
};

// After a change of either amount. With the home amount typed last the currency amount
// follows it; otherwise rate 1 copies the currency amount home, an empty home amount is
// converted from the currency amount, and with both given the rate is taken from them.
void PurchaseVoucherAmountChanged(TPurchaseVoucherAmounts &a, bool homeEnteredLast, bool inverseRate,
                                  int currencyDecimals, int homeDecimals);

// The opening invoice's two triads (invoice currency and home currency).
struct TOpenInvoiceAmounts
{
    Decimal net, vat, gross;
    Decimal homeNet, homeVat, homeGross;
    Decimal rate = Decimal(1);
};

enum class TAmountField
{
    None = 0,
    Net = 1,
    Vat = 2,
    Gross = 3
};

// The mode chosen when a field of the currency triad is entered or left (1: the gross
// gives the VAT against the net, 2: the other amounts stand, 3: the VAT code computes).
int OpenInvoiceModeOnNetEnter(const TOpenInvoiceAmounts &a);
int OpenInvoiceModeOnVatExit(const TOpenInvoiceAmounts &a);
int OpenInvoiceModeOnGrossEnter(const TOpenInvoiceAmounts &a);
// Entering the home gross: 1 with a home net, else 2.
int OpenInvoiceHomeModeOnGrossEnter(const TOpenInvoiceAmounts &a);

// The VAT code of the computation; `known` false when none is chosen.
struct TOpenInvoiceTax
{
    bool known = false;
    Decimal value;    // percent
    Decimal constant; // the VAT share of a gross amount
};

// A currency amount was changed in `field` with `mode`: the others follow, then the home
// triad is converted by the rate.
void OpenInvoiceCurrencyChanged(TOpenInvoiceAmounts &a, TAmountField field, int mode, const TOpenInvoiceTax &tax,
                                bool inverseRate, int currencyDecimals, int homeDecimals);
// A home amount was changed in `field` with `mode`: the home triad is completed, then
// the currency triad follows, or, with a currency gross already there, the rate.
void OpenInvoiceHomeChanged(TOpenInvoiceAmounts &a, TAmountField field, int mode, bool inverseRate,
                            int currencyDecimals);
// The rate changed: the home triad is converted again.
void OpenInvoiceRateChanged(TOpenInvoiceAmounts &a, bool inverseRate, int homeDecimals);

} // namespace qiro::invoicing
