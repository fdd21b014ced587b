#pragma once
// The arithmetic of the vehicle invoice window: the rate surcharge of the contract
// currency, the payable amount of the vehicle page, the deposit offsetting rules, the
// voucher prefix and booking-code settings by invoice kind, and the amounts of the
// deposit and deposit-offset lines. Amounts are qiro::Decimal (exact, half away from
// zero); the window converts to double only at its controls. Qt Core only.

#include "base/decimal.h"

#include <QString>

namespace qiro::vhc {

// Invoice kinds of the window.
enum TVhcInvoiceKind
{
    VhcInvNewDeposit = 1,
    VhcInvNewFinal = 8,
    VhcInvUsedFinal = 9,
    VhcInvAccessory = 10,
    VhcInvUsedDeposit = 11
};

bool IsVhcDepositKind(int kind);
bool IsVhcFinalKind(int kind);

// The surcharge applies when the contract currency is neither the invoice currency nor
// the local one; an applying surcharge of 0 takes the default, one that does not apply
// becomes 0. fullRate = rate × (1 + surcharge / 100) while it applies.
struct TVhcRateCharge
{
    bool applies = false;
    Decimal surcharge, fullRate;
};
TVhcRateCharge VhcRateCharge(int contractCurrencyId, int invoiceCurrencyId, int localCurrencyId, Decimal contractRate,
                             Decimal surcharge, Decimal defaultSurcharge);
// The up-down's whole position keeps the fraction of the surcharge it replaces.
Decimal VhcSurchargeFromPosition(int position, Decimal current);

// One currency of a conversion: id, rate (local value of one unit), decimals.
struct TVhcCurrencySide
{
    int id = 0;
    Decimal rate;
    int decimals = 0;
};

// The payable amount of the vehicle page: V + A + R − D − C + F in the invoice currency.
// Vehicle, accessories, registration tax, deposits (or their calculation values) and the
// credit are in the contract currency, the official charges in the local one.
struct TVhcPayableInput
{
    Decimal vehicleGross, accessories, regTax, deposit, credit, officialCharges, assignedDeposits;
    bool depositInContractCurrency = false;
    TVhcCurrencySide contract, invoice;
    int localCurrencyId = 0, localDecimals = 0;
    // The installation keeps its rates as foreign units of one local unit.
    bool inverseRate = false;
};
struct TVhcPayable
{
    bool ok = false;
    Decimal payable, depositDifference;
    int missingRateCurrencyId = 0;
};
TVhcPayable CalcVhcPayable(const TVhcPayableInput &in);

// The contract amount in the invoice currency (ok false when a rate is missing).
bool VhcContractToInvoice(Decimal amount, const TVhcCurrencySide &from, const TVhcCurrencySide &to,
                          int localCurrencyId, int localDecimals, Decimal &local, Decimal &invoiced,
                          int *missingCurrencyId = nullptr, bool inverseRate = false);

// A deposit row checked for offsetting, in the order the window checks it.
enum class TVhcDepositRefusal
{
    None,
    Direction,           // 3000138
    Currency,            // 4300009
    TaxCode,             // 4300010
    PartlyOffset,        // 4300011
    NoCalculationValue,  // question 4300012
    CalculationCurrency  // 4300013
};
struct TVhcDepositRow
{
    QString direction;
    int currencyId = 0, taxId = 0, calculationCurrencyId = 0;
    Decimal free, gross, calculationValue;
};
struct TVhcDepositContext
{
    QString direction;
    int invoiceCurrencyId = 0, taxId = 0, contractCurrencyId = 0;
    bool inContractCurrency = false;
};
TVhcDepositRefusal CheckVhcDepositRow(const TVhcDepositRow &row, const TVhcDepositContext &ctx);
// An assigned amount is accepted from 0 up to the free amount.
bool IsVhcAssignedAmountValid(Decimal assigned, Decimal free);

// The setting that names the invoice's prefix.
struct TVhcPrefixChoice
{
    int kind = 0;
    bool fleet = false, fleetSettingSet = false, asset = false;
    int factoryStatusId = 0, stockStatusId = 0, demoStatusId = 0;
    bool depositWithVat = false;
    QString locality;
};
QString VhcInvoicePrefixSetting(const TVhcPrefixChoice &c);
// The setting that names the vehicle line's booking code (deposits: the deposit code).
QString VhcInvoiceBookSetting(const TVhcPrefixChoice &c);

struct TVhcNetVat
{
    Decimal net, vat;
};
// A deposit invoice's line from its gross: net rounded to the decimals, VAT the rest.
TVhcNetVat VhcDepositInvoiceLine(Decimal gross, Decimal taxRate, int decimals);
// A deposit offset: a partial amount is split by the rate; the whole free amount keeps
// the deposit's own VAT less what earlier offsets took.
TVhcNetVat VhcDepositOffsetLine(Decimal assigned, Decimal free, Decimal taxRate, Decimal taxValue, Decimal oldVat,
                                int decimals);
// The rounding line of a foreign-currency invoice: only with the box shown and checked,
// a rate other than 1 and something to pay; R = to pay rounded to the customer's
// decimals, written when it differs from the amount in two decimals.
bool VhcNeedsRoundingLine(bool boxShownAndChecked, Decimal rate, Decimal toPay, int roundDecimals);

} // namespace qiro::vhc
