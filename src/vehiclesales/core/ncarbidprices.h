#pragma once
// The price chain of a vehicle quotation: from the base list and purchase prices, the
// colour, upholstery and extras, the three discounts, the accessories and the
// registration tax to the discounted and the total price and the profit. Net and gross
// run side by side and are never derived from one another here; nothing is rounded
// (the edits show the currency's decimals).

#include "base/decimal.h"

#include <optional>
#include <vector>

namespace qiro::vhc {

// One option row (colour, upholstery or extra) as the quotation keeps it.
struct TBidOptionRow
{
    Decimal purchaseNet, purchaseGross, listNet, listGross;
};

struct TBidOptionSums
{
    Decimal purchaseNet, purchaseGross, listNet, listGross;
};

// The sums of the option rows; the gross purchase price is the rows' PURC_PRICE_BR grossed
// up once more with the quotation's sell VAT, as the server's price functions do.
TBidOptionSums SumBidOptions(const std::vector<TBidOptionRow> &rows, const Decimal &sellTaxPercent);

struct TBidPriceInput
{
    Decimal listBaseNet, listBaseGross;
    TBidOptionSums options;
    Decimal purchaseBaseNet, purchaseBaseGross;
    // The registration tax in its own currency, and converted into the sell currency.
    Decimal regTaxNet, regTaxGross, regTaxSellNet, regTaxSellGross;
    // The tax is part of the discount base (and leaves the discounted price again) only
    // when the installation says so and it is held in the sell currency.
    bool regTaxInDiscountBase = false;
    Decimal dealerNet, dealerGross, actionNet, actionGross, fleetNet, fleetGross;
    Decimal accessoriesNet, accessoriesGross;
    // False when the tax could not be converted: the total is then 0.
    bool regTaxConverted = true;
    Decimal supplierPurchaseNet;
};

struct TBidPriceChain
{
    TBidOptionSums options;
    Decimal listFullNet, listFullGross;
    Decimal purchaseFullNet, purchaseFullGross, purchaseFullWithRegNet, purchaseFullWithRegGross;
    Decimal discountBaseNet, discountBaseGross;
    Decimal discountTotalNet, discountTotalGross;
    Decimal listWithDiscountNet, listWithDiscountGross;
    Decimal sellBaseNet, sellBaseGross;
    Decimal sellFullNet, sellFullGross;
    // Empty when there is no purchase price to compare with: the shown profit stays.
    std::optional<Decimal> profit, profitBySupplier;
    // The discounted gross list price is above 0.
    bool positive = false;
};

TBidPriceChain CalcBidPriceChain(const TBidPriceInput &in);

} // namespace qiro::vhc
