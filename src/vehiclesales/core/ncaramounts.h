#pragma once
// The deal card's computed amounts: the full sell price (base price, accessories and the
// registration tax in the sell currency) and the remaining amount of the deal and what the
// customer still pays, both in the currency chosen on the card. Amounts are summed as exact
// decimals (base/decimal.h); each conversion between currencies is the caller's, and one
// that fails makes the whole result fail. Qt Core only.

#include <functional>

namespace qiro::vhc {

// A currency as a conversion needs it; a rate of 0 means the day's rate.
struct TNcarCurrency
{
    int id = 0;
    double rate = 0;
    int decimals = 0;
};

// Converts an amount between two currencies; false when it cannot (no rate for the day).
using TNcarConvert = std::function<bool(double amount, const TNcarCurrency &from, const TNcarCurrency &to,
                                        double &converted)>;

struct TNcarSellPriceInput
{
    double sellBaseNet = 0, sellBaseGross = 0, accessoriesNet = 0, accessoriesGross = 0;
    // The registration tax in its own currency.
    double regTaxNet = 0, regTaxGross = 0;
    TNcarCurrency regTaxCurrency, sellCurrency;
};

struct TNcarSellPrice
{
    bool ok = false;
    double net = 0, gross = 0;
};

// A zero tax is no term and needs no conversion.
TNcarSellPrice NcarSellPriceFull(const TNcarSellPriceInput &in, const TNcarConvert &convert);

struct TNcarRemainingInput
{
    int dealState = 0;
    // The deposits are held in the sell currency (else in the home currency).
    bool depositsInContractCurrency = false;
    double sellBaseGross = 0, accessoriesGross = 0, depositFull = 0, customerDepositFull = 0, regTaxGross = 0,
           financedForDeposit = 0, inclusion = 0;
    TNcarCurrency sellCurrency, regTaxCurrency, homeCurrency, chosenCurrency;
};

struct TNcarRemaining
{
    bool ok = false;
    double remaining = 0, toPay = 0;
};

// From the invoice on (state 4) nothing remains.
TNcarRemaining NcarRemainingAmounts(const TNcarRemainingInput &in, const TNcarConvert &convert);

// A deposit as a percentage of the full gross sell price, rounded half away from zero to
// the sell currency's decimals.
double NcarDepositFromPercent(double sellPriceFullGross, double percent, int decimals);

} // namespace qiro::vhc
