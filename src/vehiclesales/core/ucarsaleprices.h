#pragma once
// The amounts the used-vehicle card keeps in step while the user types (all gross):
// the sale page's discount as a percent and as an amount, the sale price after the
// discount and what remains after the deposits, the consignment commission of the
// purchase data, and which of the contract and invoice commands the card's state
// allows. Widget-free; money is qiro::Decimal.

#include "base/decimal.h"

#include <functional>
#include <optional>

namespace qiro::vehiclesales {

// The discount from its percent of the base: the amount and the discounted price.
struct TUcarDiscount
{
    Decimal amount, discounted;
};
TUcarDiscount UcarDiscountFromPercent(Decimal base, Decimal percent);
// The percent of an amount of the base; none for a base of 0 (the percent stays).
std::optional<Decimal> UcarDiscountPercent(Decimal base, Decimal amount);

// The price calculation of the sale page. Before the contract (status up to 2) the
// discount moves the sale price; from the contract on it moves the planned price.
struct TUcarSalePrices
{
    int status = 0;
    Decimal planned, sale, discount, deposit, depositsSoFar, minimum;
};
struct TUcarSalePricesResult
{
    Decimal planned, sale, remainder, base, discounted;
    // Below the minimum price before the contract: the user is told, nothing refused.
    bool belowMinimum = false;
};
TUcarSalePricesResult UcarSalePriceCalc(const TUcarSalePrices &in);

// The remainder of a sale price after the deposit of now and those invoiced so far.
Decimal UcarRemainder(Decimal sale, Decimal deposit, Decimal depositsSoFar);

// One row of the consignment commission (planned, minimum or contract price): the
// commission rounded as the session's currency rounds, and what the seller receives
// after it, the fixed cost and, with the consignment cost details, the PDI value.
struct TUcarCommission
{
    Decimal commission, sellerReceives;
};
TUcarCommission UcarCommissionRow(Decimal price, Decimal percent, Decimal fixedCost, Decimal pdi, bool withPdi,
                                  const std::function<Decimal(Decimal)> &round);

// A whole number, a half to the even one (the contract price, the discount shown).
Decimal UcarWhole(Decimal value);

// Which contract and invoice commands the card's state allows; none: left as it was.
struct TUcarContractState
{
    int status = 0;
    bool marginVat = false;   // VAT_TYPE 1
    int marginInvoices = 0;   // invcount
    bool consignmentKind = false; // the purchase type's name is the consignment one
    bool saleDataMissing = false;
    bool depositZero = false;
};
struct TUcarContractCommands
{
    std::optional<bool> contract, deposit, finalInvoice, contractDeletion;
    bool rounding = false;
};
TUcarContractCommands UcarContractCommands(const TUcarContractState &state);

} // namespace qiro::vehiclesales
