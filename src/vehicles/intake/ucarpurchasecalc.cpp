/*
 * Holds the purchase arithmetic as free functions that keep no state of their own: the controls
 * opened per purchase type, the commission split and the price links. The last two change the
 * struct passed in, so the caller fills it first and shows the result afterwards.
 */
#include "vehicles/intake/ucarpurchasecalc.h"

#include "shell/datamod.h"

TUcarPurchaseLayout UcarPurchaseLayout(int purchaseType)
{
    TUcarPurchaseLayout l;
    switch (purchaseType) {
    case 1:
        l.plannedPrices = l.commission = l.consignContract = true;
        break;
    case 2:
        l.plannedPrices = l.purchaseDetails = l.saleContract = l.marginVat = true;
        break;
    default:
        l.saleContract = true;
        break;
    }
    return l;
}

void UcarComputeCommission(TUcarCommission &c, TUcarCommissionFocus focus, int decimals)
{
    const auto round = [decimals](double v) { return Tdata_mod::RoundDecimals(decimals, v); };
    // The percentage stays unrounded. With planned 2,000,000, minimal 1,800,000 and 100,000 typed
    // at planned it becomes 5, so atMinimal is 90,000; the test above 0 prevents a division by
    // zero.
    if (focus == TUcarCommissionFocus::AtPlanned && c.planned > 0) {
        c.percentage = c.atPlanned / c.planned * 100;
        c.atMinimal = round(c.minimal * c.percentage / 100);
    } else if (focus == TUcarCommissionFocus::AtMinimal && c.minimal > 0) {
        c.percentage = c.atMinimal / c.minimal * 100;
        c.atPlanned = round(c.planned * c.percentage / 100);
    } else {
        c.atPlanned = round(c.planned * c.percentage / 100);
        c.atMinimal = round(c.minimal * c.percentage / 100);
    }
    c.sellerAtPlanned = c.planned - c.fixedCosts - c.atPlanned;
    c.sellerAtMinimal = c.minimal - c.fixedCosts - c.atMinimal;
}

void UcarApplyPriceLink(TUcarPrices &p, TUcarPriceField changed)
{
    switch (changed) {
    case TUcarPriceField::Purchase:
        p.otherDiff = p.purchase - p.other;
        break;
    case TUcarPriceField::Market:
        p.overvaluation = p.purchase - p.market;
        p.otherOvervaluation = p.other - p.market;
        break;
    case TUcarPriceField::Overvaluation:
        p.market = p.purchase - p.overvaluation;
        break;
    case TUcarPriceField::Credit:
    case TUcarPriceField::Compensation:
        p.payment = p.purchase - p.compensation - p.credit;
        break;
    case TUcarPriceField::Payment:
        // Payment and compensation balance each other while credit stays: purchase 1000, credit
        // 300 and payment 600 give compensation 100.
        p.compensation = p.purchase - p.payment - p.credit;
        break;
    case TUcarPriceField::Other:
        p.otherDiff = p.purchase - p.other;
        p.otherOvervaluation = p.other - p.market;
        break;
    }
}
