/*
 * Works out a quotation's prices in one pass, each step using totals set by earlier ones, so the
 * order of the assignments matters. The option rows are summed first by SumBidOptions, and the
 * caller passes those sums in with the input.
 */
#include "vehiclesales/core/ncarbidprices.h"

namespace qiro::vhc {

TBidOptionSums SumBidOptions(const std::vector<TBidOptionRow> &rows, const Decimal &sellTaxPercent)
{
    TBidOptionSums s;
    Decimal purchaseGross;
    for (const TBidOptionRow &r : rows) {
        s.purchaseNet += r.purchaseNet;
        purchaseGross += r.purchaseGross;
        s.listNet += r.listNet;
        s.listGross += r.listGross;
    }
    // The tax is put on the finished sum: rows of 1000 with 27 percent give 1270.
    s.purchaseGross = purchaseGross + purchaseGross * sellTaxPercent / Decimal(100);
    return s;
}

TBidPriceChain CalcBidPriceChain(const TBidPriceInput &in)
{
    TBidPriceChain c;
    c.options = in.options;
    c.listFullNet = in.listBaseNet + in.options.listNet;
    c.listFullGross = in.listBaseGross + in.options.listGross;
    c.purchaseFullNet = in.purchaseBaseNet + in.options.purchaseNet;
    c.purchaseFullGross = in.purchaseBaseGross + in.options.purchaseGross;
    c.purchaseFullWithRegNet = c.purchaseFullNet + in.regTaxNet;
    c.purchaseFullWithRegGross = c.purchaseFullGross + in.regTaxGross;
    c.discountBaseNet = c.listFullNet;
    c.discountBaseGross = c.listFullGross;
    // The tax joins the base here and leaves the price again below: 10000 plus 500 tax less 1000
    // discount is 9500, and the base sell price becomes 9000.
    if (in.regTaxInDiscountBase) {
        c.discountBaseNet += in.regTaxNet;
        c.discountBaseGross += in.regTaxGross;
    }
    c.discountTotalNet = in.dealerNet + in.actionNet + in.fleetNet;
    c.discountTotalGross = in.dealerGross + in.actionGross + in.fleetGross;
    c.listWithDiscountNet = c.discountBaseNet - c.discountTotalNet;
    c.listWithDiscountGross = c.discountBaseGross - c.discountTotalGross;
    c.sellBaseNet = c.listWithDiscountNet;
    c.sellBaseGross = c.listWithDiscountGross;
    if (in.regTaxInDiscountBase) {
        c.sellBaseNet -= in.regTaxNet;
        c.sellBaseGross -= in.regTaxGross;
    }
    if (in.regTaxConverted) {
        c.sellFullNet = c.sellBaseNet + in.accessoriesNet + in.regTaxSellNet;
        c.sellFullGross = c.sellBaseGross + in.accessoriesGross + in.regTaxSellGross;
    }
    // Left empty, not 0, without a purchase price, so the caller can tell "unknown" from "no
    // profit".
    if (!c.purchaseFullNet.IsZero())
        c.profit = c.sellBaseNet - c.purchaseFullNet;
    if (!in.supplierPurchaseNet.IsZero())
        c.profitBySupplier = c.sellBaseNet - in.supplierPurchaseNet;
    c.positive = c.listWithDiscountGross > Decimal();
    return c;
}

} // namespace qiro::vhc
