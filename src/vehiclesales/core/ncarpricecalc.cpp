#include "vehiclesales/core/ncarpricecalc.h"

#include "base/exchangerate.h"
#include "vehicles/sales/core/vhcmoney.h"

namespace qiro::vhc {

namespace {

const Decimal kHundred(100);
// The margin edits hold six decimals; what they hold is what the next step uses.
constexpr int kMarginDecimals = 6;

Decimal Margin(const Decimal &value)
{
    return value.Rounded(kMarginDecimals);
}

bool CurrenciesEqual(const TNcarOrderCurrency &a, const TNcarOrderCurrency &b)
{
    return a.id == b.id;
}

} // namespace

Decimal RoundNcarAmount(int decimals, const Decimal &value)
{
    return VhcRoundAmount(decimals, value);
}

Decimal NcarGrossFromNet(const Decimal &net, const Decimal &taxRate)
{
    return net * (Decimal(1) + taxRate / kHundred);
}

Decimal NcarNetFromGross(const Decimal &gross, const Decimal &taxRate)
{
    return gross / (Decimal(1) + taxRate / kHundred);
}

Decimal NcarMarginAboveFromBelow(const Decimal &below)
{
    const Decimal factor = below / kHundred + Decimal(1);
    if (factor.IsZero())
        return {};
    return (Decimal(1) - Decimal(1) / factor) * kHundred;
}

Decimal NcarMarginBelowFromAbove(const Decimal &above)
{
    if (above >= kHundred)
        return {};
    return (Decimal(1) / (Decimal(1) - above / kHundred) - Decimal(1)) * kHundred;
}

TNcarOrderEditState NcarOrderEditState(const TNcarOrderPrices &p)
{
    TNcarOrderEditState s;
    if (!p.editAllowed)
        return s;
    s.ratesUsable =
        (p.regVat.id == 0 || !p.regVat.rate.IsZero()) &&
        (CurrenciesEqual(p.sell, p.purchase) || (!p.sell.rate.IsZero() && !p.purchase.rate.IsZero()));
    s.extraButtons = s.ratesUsable;
    s.modifyPurcCurrency = p.calculated == TNcarCalcField::PurchasePrice;
    s.modifySellCurrency = p.calculated == TNcarCalcField::ListPrice;
    s.modifyRegVatCurrency = true;
    if (!s.ratesUsable)
        return s;
    s.regTaxNet = p.regVatTaxSet;
    s.purchaseBase = p.calculated != TNcarCalcField::PurchasePrice;
    s.purchaseWithReg = s.purchaseBase && CurrenciesEqual(p.regVat, p.purchase);
    s.margins = p.calculated != TNcarCalcField::Margin;
    s.extraMargins = s.margins && p.separateExtraMargin;
    s.listBase = p.calculated != TNcarCalcField::ListPrice;
    s.listWithReg = s.listBase && CurrenciesEqual(p.regVat, p.sell);
    return s;
}

TNcarPriceLabels NcarPriceLabels(const TNcarOrderPrices &p)
{
    TNcarPriceLabels l;
    const bool equal = CurrenciesEqual(p.sell, p.purchase);
    l.listRed = !(equal || !p.sell.rate.IsZero());
    l.listWithRegRed = l.listRed || p.listWithRegFailed;
    l.purchaseRed = !(equal || !p.purchase.rate.IsZero());
    l.purchaseWithRegRed = l.purchaseRed || p.purchaseWithRegFailed;
    l.regTaxRed = p.regVat.id != 0 && p.regVat.rate.IsZero();
    return l;
}

Decimal ConvertNcarAmount(const Decimal &amount, const TNcarOrderCurrency &from, const TNcarOrderCurrency &to,
                          int homeCurrencyId, bool inverseRate)
{
    if (CurrenciesEqual(from, to))
        return amount;
    if (from.id == homeCurrencyId)
        return ToCurrency(amount, to.rate, inverseRate);
    if (to.id == homeCurrencyId)
        return FromCurrency(amount, from.rate, inverseRate);
    return ToCurrency(FromCurrency(amount, from.rate, inverseRate), to.rate, inverseRate);
}

void CalcNcarListFromPurchase(TNcarOrderPrices &p)
{
    const Decimal purchase =
        ConvertNcarAmount(p.purchaseBaseNet, p.purchase, p.sell, p.homeCurrencyId, p.inverseRate);
    p.listBaseNet = RoundNcarAmount(p.sell.decimals, purchase * (Decimal(1) + p.marginBelow / kHundred));
    p.listBaseGross = RoundNcarAmount(p.sell.decimals, NcarGrossFromNet(p.listBaseNet, p.sellTaxRate));
}

void CalcNcarPurchaseFromList(TNcarOrderPrices &p)
{
    const Decimal list =
        ConvertNcarAmount(p.listBaseNet, p.sell, p.purchase, p.homeCurrencyId, p.inverseRate);
    p.purchaseBaseNet = RoundNcarAmount(p.purchase.decimals, list * (Decimal(1) - p.marginAbove / kHundred));
    p.purchaseBaseGross =
        RoundNcarAmount(p.purchase.decimals, NcarGrossFromNet(p.purchaseBaseNet, p.purcTaxRate));
}

void CalcNcarMargins(TNcarOrderPrices &p, TNcarMarginSide side)
{
    Decimal list = p.listBaseNet, purchase = p.purchaseBaseNet;
    if (side == TNcarMarginSide::Purchase)
        list = ConvertNcarAmount(list, p.sell, p.purchase, p.homeCurrencyId, p.inverseRate);
    else
        purchase = ConvertNcarAmount(purchase, p.purchase, p.sell, p.homeCurrencyId, p.inverseRate);
    if (purchase.IsZero()) {
        p.marginBelow = p.marginAbove = Decimal();
        return;
    }
    p.marginBelow = Margin((list - purchase) / purchase * kHundred);
    p.marginAbove = Margin(NcarMarginAboveFromBelow(p.marginBelow));
}

void CalcNcarTotals(TNcarOrderPrices &p, const TNcarRecalcHooks &hooks)
{
    p.listFullNet = p.listBaseNet + p.optionsListNet;
    p.listFullGross = p.listBaseGross + p.optionsListGross;
    p.purchaseFullNet = p.purchaseBaseNet + p.optionsPurchaseNet;
    p.purchaseFullGross = p.purchaseBaseGross + p.optionsPurchaseGross;

    // The tax in the side's currency; a zero amount needs no rate.
    const auto convert = [&](const Decimal &amount, const TNcarOrderCurrency &to) -> std::optional<Decimal> {
        if (amount.IsZero())
            return Decimal();
        if (hooks.convertRegTax)
            return hooks.convertRegTax(amount, to);
        if (!CurrenciesEqual(p.regVat, to) && ((p.regVat.id != p.homeCurrencyId && p.regVat.rate.IsZero()) ||
                                               (to.id != p.homeCurrencyId && to.rate.IsZero())))
            return std::nullopt;
        return RoundNcarAmount(to.decimals,
                               ConvertNcarAmount(amount, p.regVat, to, p.homeCurrencyId, p.inverseRate));
    };
    const auto side = [&](const TNcarOrderCurrency &to, const Decimal &fullNet, const Decimal &fullGross,
                          Decimal &net, Decimal &gross, bool &failed) {
        const std::optional<Decimal> regNet = convert(p.regTaxNet, to);
        const std::optional<Decimal> regGross = regNet ? convert(p.regTaxGross, to) : std::nullopt;
        failed = !regNet || !regGross;
        if (failed) {
            net = gross = Decimal();
            return;
        }
        net = fullNet + *regNet;
        gross = fullGross + *regGross;
    };
    side(p.sell, p.listFullNet, p.listFullGross, p.listWithRegNet, p.listWithRegGross, p.listWithRegFailed);
    side(p.purchase, p.purchaseFullNet, p.purchaseFullGross, p.purchaseWithRegNet, p.purchaseWithRegGross,
         p.purchaseWithRegFailed);
}

void RecalculateNcarPrices(TNcarOrderPrices &p, TNcarPriceField changed, const TNcarRecalcHooks &hooks)
{
    using F = TNcarPriceField;
    const TNcarOrderEditState edit = NcarOrderEditState(p);
    if (!p.editAllowed)
        return;
    const int sellDec = p.sell.decimals, purcDec = p.purchase.decimals;
    const auto optionSums = [&](bool list, bool purchase) {
        if (!hooks.optionTotals)
            return;
        const TNcarOptionTotals t = hooks.optionTotals();
        if (list) {
            p.optionsListNet = t.listNet;
            p.optionsListGross = t.listGross;
        }
        if (purchase) {
            p.optionsPurchaseNet = t.purchaseNet;
            p.optionsPurchaseGross = t.purchaseGross;
        }
    };
    const auto taxChange = [&](F box) {
        if (hooks.applyTaxChange)
            hooks.applyTaxChange(box);
    };
    const auto afterPurchase = [&] {
        if (!edit.listBase)
            CalcNcarListFromPurchase(p);
        else if (!edit.margins)
            CalcNcarMargins(p, TNcarMarginSide::Purchase);
    };
    const auto afterList = [&] {
        if (!edit.purchaseBase)
            CalcNcarPurchaseFromList(p);
        else if (!edit.margins)
            CalcNcarMargins(p, TNcarMarginSide::Sell);
    };
    const auto regGross = [&] {
        if (p.regVatTaxSet) {
            p.regTaxGross =
                RoundNcarAmount(p.regVat.decimals, NcarGrossFromNet(p.regTaxNet, p.regVatTaxRate));
        } else {
            p.regTaxNet = p.regTaxGross = Decimal();
        }
    };

    // The base price is what is left of a with-tax price without the options and the tax,
    // on the side (net or gross) that was typed; the other side follows from it.
    const auto baseFromWithReg = [&](bool net, const Decimal &withNet, const Decimal &withGross,
                                     const Decimal &optNet, const Decimal &optGross, Decimal &baseNet,
                                     Decimal &baseGross, const Decimal &taxRate, int decimals) {
        if (net) {
            baseNet = withNet - optNet - p.regTaxNet;
            baseGross = RoundNcarAmount(decimals, NcarGrossFromNet(baseNet, taxRate));
        } else {
            baseGross = withGross - optGross - p.regTaxGross;
            baseNet = RoundNcarAmount(decimals, NcarNetFromGross(baseGross, taxRate));
        }
    };

    switch (changed) {
    case F::SellTax:
        p.listBaseGross = RoundNcarAmount(sellDec, NcarGrossFromNet(p.listBaseNet, p.sellTaxRate));
        taxChange(changed);
        optionSums(true, false);
        break;
    case F::PurcTax:
        p.purchaseBaseGross = RoundNcarAmount(purcDec, NcarGrossFromNet(p.purchaseBaseNet, p.purcTaxRate));
        taxChange(changed);
        optionSums(false, true);
        break;
    case F::RegVatTax:
    case F::RegTaxNet:
        regGross();
        break;
    case F::Options:
        optionSums(true, true);
        break;
    case F::ExtraMarginBelow:
        p.extraMarginAbove = Margin(NcarMarginAboveFromBelow(p.extraMarginBelow));
        break;
    case F::ExtraMarginAbove:
        p.extraMarginBelow = Margin(NcarMarginBelowFromAbove(p.extraMarginAbove));
        break;
    case F::MarginBelow:
    case F::MarginAbove:
        if (changed == F::MarginBelow)
            p.marginAbove = Margin(NcarMarginAboveFromBelow(p.marginBelow));
        else
            p.marginBelow = Margin(NcarMarginBelowFromAbove(p.marginAbove));
        if (!edit.extraMargins) {
            p.extraMarginBelow = p.marginBelow;
            p.extraMarginAbove = p.marginAbove;
        }
        if (!edit.listBase)
            CalcNcarListFromPurchase(p);
        else if (!edit.purchaseBase)
            CalcNcarPurchaseFromList(p);
        break;
    case F::PurchaseFixNet:
        p.purchaseFixGross = RoundNcarAmount(purcDec, NcarGrossFromNet(p.purchaseFixNet, p.purcTaxRate));
        break;
    case F::PurchaseFixGross:
        p.purchaseFixNet = RoundNcarAmount(purcDec, NcarNetFromGross(p.purchaseFixGross, p.purcTaxRate));
        break;
    case F::PurchaseBaseNet:
        p.purchaseBaseGross = RoundNcarAmount(purcDec, NcarGrossFromNet(p.purchaseBaseNet, p.purcTaxRate));
        afterPurchase();
        break;
    case F::PurchaseBaseGross:
        p.purchaseBaseNet = RoundNcarAmount(purcDec, NcarNetFromGross(p.purchaseBaseGross, p.purcTaxRate));
        afterPurchase();
        break;
    case F::PurchaseWithRegNet:
    case F::PurchaseWithRegGross:
        // Only a tax held in the side's own currency can be taken off its price.
        if (!CurrenciesEqual(p.purchase, p.regVat))
            break;
        baseFromWithReg(changed == F::PurchaseWithRegNet, p.purchaseWithRegNet, p.purchaseWithRegGross,
                        p.optionsPurchaseNet, p.optionsPurchaseGross, p.purchaseBaseNet, p.purchaseBaseGross,
                        p.purcTaxRate, purcDec);
        afterPurchase();
        break;
    case F::ListBaseNet:
        p.listBaseGross = RoundNcarAmount(sellDec, NcarGrossFromNet(p.listBaseNet, p.sellTaxRate));
        afterList();
        break;
    case F::ListBaseGross:
        p.listBaseNet = RoundNcarAmount(sellDec, NcarNetFromGross(p.listBaseGross, p.sellTaxRate));
        afterList();
        break;
    case F::ListWithRegNet:
    case F::ListWithRegGross:
        if (!CurrenciesEqual(p.sell, p.regVat))
            break;
        baseFromWithReg(changed == F::ListWithRegNet, p.listWithRegNet, p.listWithRegGross, p.optionsListNet,
                        p.optionsListGross, p.listBaseNet, p.listBaseGross, p.sellTaxRate, sellDec);
        afterList();
        break;
    case F::None:
        break;
    }
    CalcNcarTotals(p, hooks);
}

} // namespace qiro::vhc
