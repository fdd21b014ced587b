/*
 * Calculations without stored state: each function builds its result from its arguments alone, so
 * they can be called in any order. The sale calculation first settles the sale or the planned
 * price and then derives the remainder, the discounted price and the minimum check from it. The
 * command rules start from the status, and missing data, a zero deposit or a consignment can then
 * only withdraw a permission.
 */
#include "vehiclesales/core/ucarsaleprices.h"

#include "parts/core/buyerorder.h"

namespace qiro::vehiclesales {

namespace {

const Decimal usHundred = Decimal::FromString(u"100");

} // namespace

TUcarDiscount UcarDiscountFromPercent(Decimal base, Decimal percent)
{
    TUcarDiscount d;
    // 10 percent of 2000 gives 1800 here; the amount is then the difference, 200, so the two add
    // up to the base.
    d.discounted = (Decimal::FromString(u"1") - percent / usHundred) * base;
    d.amount = base - d.discounted;
    return d;
}

std::optional<Decimal> UcarDiscountPercent(Decimal base, Decimal amount)
{
    if (base == Decimal())
        return std::nullopt;
    return amount / base * usHundred;
}

Decimal UcarRemainder(Decimal sale, Decimal deposit, Decimal depositsSoFar)
{
    return sale - deposit - depositsSoFar;
}

TUcarSalePricesResult UcarSalePriceCalc(const TUcarSalePrices &in)
{
    TUcarSalePricesResult r;
    r.planned = in.planned;
    r.sale = in.sale;
    // Status 1, planned 1000, discount 100: sale 900. Status 3, sale 900, discount 100: planned
    // 1000. Either way the discounted price below equals the sale price.
    if (in.status > 2)
        r.planned = in.sale + in.discount;
    else
        r.sale = in.planned - in.discount;
    r.remainder = UcarRemainder(r.sale, in.deposit, in.depositsSoFar);
    r.base = r.planned;
    r.discounted = r.base - in.discount;
    r.belowMinimum = r.sale < in.minimum && in.status < 3;
    return r;
}

TUcarCommission UcarCommissionRow(Decimal price, Decimal percent, Decimal fixedCost, Decimal pdi, bool withPdi,
                                  const std::function<Decimal(Decimal)> &round)
{
    TUcarCommission c;
    c.commission = round(price * percent / usHundred);
    // Works from the rounded commission, so a rounding difference lands in the seller's amount.
    c.sellerReceives = price - c.commission - fixedCost;
    if (withPdi)
        c.sellerReceives -= pdi;
    return c;
}

Decimal UcarWhole(Decimal value)
{
    return qiro::parts::RoundHalfEven(value, 0);
}

TUcarContractCommands UcarContractCommands(const TUcarContractState &s)
{
    TUcarContractCommands c;
    switch (s.status) {
    case 1:
        c.contract = true;
        c.deposit = c.finalInvoice = c.contractDeletion = false;
        break;
    case 2:
        c.contract = c.deposit = true;
        c.finalInvoice = c.contractDeletion = false;
        break;
    case 3:
        c.contract = false;
        c.deposit = true;
        // A margin-VAT vehicle needs its incoming margin invoice first.
        c.finalInvoice = !s.marginVat || s.marginInvoices != 0;
        c.contractDeletion = true;
        break;
    case 4:
        c.contract = c.deposit = c.finalInvoice = c.contractDeletion = false;
        break;
    // Permissions stay unset here, though the checks after the switch can still turn them off.
    default:
        break;
    }
    // Without a buyer, financing, promised date or price neither the contract nor the
    // final invoice goes, whatever the status.
    if (s.saleDataMissing)
        c.contract = c.finalInvoice = false;
    c.rounding = !s.consignmentKind;
    if (s.saleDataMissing || s.depositZero || s.consignmentKind)
        c.deposit = false;
    return c;
}

} // namespace qiro::vehiclesales
