#pragma once
// The price chain of a new-vehicle order: the list (sell) price the customer pays and the
// purchase price the dealer pays, each net and gross in its own currency with its own VAT,
// the registration tax in a third currency, and the margin between purchase and list in
// its two forms. One of list price, margin and purchase price is the calculated one; a
// change of any other value derives it again. Every amount is rounded to its currency's
// decimals the way the program rounds (three decimals: whole or half units); conversions
// between currencies are not rounded themselves. The order form and the type catalogue
// price with these functions; the window only maps its edits to the fields.

#include "base/decimal.h"

#include <functional>
#include <optional>

namespace qiro::vhc {

// The program's rounding of an amount to a currency's decimals: half away from zero, and
// with three decimals to whole or half units (a fraction below .25 down, below .75 to .5,
// else up).
Decimal RoundNcarAmount(int decimals, const Decimal &value);

Decimal NcarGrossFromNet(const Decimal &net, const Decimal &taxRate);
Decimal NcarNetFromGross(const Decimal &gross, const Decimal &taxRate);
// Margin from above (share of the list price) from the margin from below (added to the
// purchase price), and back; a margin from above of 100 or more has no margin from below (0).
Decimal NcarMarginAboveFromBelow(const Decimal &below);
Decimal NcarMarginBelowFromAbove(const Decimal &above);

// Which of the three is derived from the other two.
enum class TNcarCalcField
{
    ListPrice = 0,
    Margin = 1,
    PurchasePrice = 2
};

// The value the user (or another step of the form) changed.
enum class TNcarPriceField
{
    None,
    SellTax,
    PurcTax,
    RegVatTax,
    RegTaxNet,
    Options,
    ExtraMarginBelow,
    ExtraMarginAbove,
    MarginBelow,
    MarginAbove,
    PurchaseFixNet,
    PurchaseFixGross,
    PurchaseBaseNet,
    PurchaseBaseGross,
    PurchaseWithRegNet,
    PurchaseWithRegGross,
    ListBaseNet,
    ListBaseGross,
    ListWithRegNet,
    ListWithRegGross,
};

// A currency as one side of the order holds it: id (0 none), rate to the home currency
// and the decimals amounts in it are rounded to.
struct TNcarOrderCurrency
{
    int id = 0;
    Decimal rate;
    int decimals = 0;
};

struct TNcarOrderPrices
{
    Decimal listBaseNet, listBaseGross, optionsListNet, optionsListGross;
    Decimal listFullNet, listFullGross, listWithRegNet, listWithRegGross;
    Decimal purchaseBaseNet, purchaseBaseGross, optionsPurchaseNet, optionsPurchaseGross;
    Decimal purchaseFullNet, purchaseFullGross, purchaseWithRegNet, purchaseWithRegGross;
    Decimal purchaseFixNet, purchaseFixGross;
    Decimal regTaxNet, regTaxGross;
    Decimal marginBelow, marginAbove, extraMarginBelow, extraMarginAbove;

    Decimal sellTaxRate, purcTaxRate, regVatTaxRate;
    bool regVatTaxSet = false;
    TNcarOrderCurrency sell, purchase, regVat;
    int homeCurrencyId = 0;
    bool inverseRate = false;

    TNcarCalcField calculated = TNcarCalcField::PurchasePrice;
    // The brand keeps the extras' margin apart from the vehicle's ("E").
    bool separateExtraMargin = false;
    bool editAllowed = true;

    // The registration tax could not be converted into that side's currency: its
    // with-registration-tax prices are 0 and the label says "???".
    bool listWithRegFailed = false, purchaseWithRegFailed = false;
};

// Which price and margin edits take input, and which buttons work.
struct TNcarOrderEditState
{
    bool ratesUsable = false;
    bool extraButtons = false, modifySellCurrency = false, modifyPurcCurrency = false,
         modifyRegVatCurrency = false;
    bool regTaxNet = false, purchaseBase = false, purchaseWithReg = false, margins = false,
         extraMargins = false, listBase = false, listWithReg = false;
};
TNcarOrderEditState NcarOrderEditState(const TNcarOrderPrices &p);

// The colours of the currency labels: red where the side's rate is missing.
struct TNcarPriceLabels
{
    bool listRed = false, listWithRegRed = false, purchaseRed = false, purchaseWithRegRed = false,
         regTaxRed = false;
};
TNcarPriceLabels NcarPriceLabels(const TNcarOrderPrices &p);

// An amount of one currency in another through the home currency, unrounded.
Decimal ConvertNcarAmount(const Decimal &amount, const TNcarOrderCurrency &from, const TNcarOrderCurrency &to,
                          int homeCurrencyId, bool inverseRate);

// What the form adds to the chain: the sums of its option rows, the server's update of
// the option rows after a VAT change (which reloads the rows the sums come from), and the conversion
// of the registration tax into a side's currency (empty when no rate is found).
struct TNcarOptionTotals
{
    Decimal listNet, listGross, purchaseNet, purchaseGross;
};
struct TNcarRecalcHooks
{
    std::function<TNcarOptionTotals()> optionTotals;
    std::function<void(TNcarPriceField vatBox)> applyTaxChange;
    std::function<std::optional<Decimal>(const Decimal &amount, const TNcarOrderCurrency &to)> convertRegTax;
};

enum class TNcarMarginSide
{
    Purchase,
    Sell
};

void CalcNcarListFromPurchase(TNcarOrderPrices &p);
void CalcNcarPurchaseFromList(TNcarOrderPrices &p);
void CalcNcarMargins(TNcarOrderPrices &p, TNcarMarginSide side);
// Full prices (base + options) and the prices with the registration tax.
void CalcNcarTotals(TNcarOrderPrices &p, const TNcarRecalcHooks &hooks);

// The recalculation after `changed`; nothing happens while the prices cannot be edited.
void RecalculateNcarPrices(TNcarOrderPrices &p, TNcarPriceField changed, const TNcarRecalcHooks &hooks);

} // namespace qiro::vhc
