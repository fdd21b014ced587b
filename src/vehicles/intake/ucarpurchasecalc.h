#pragma once
// The arithmetic of a used vehicle's purchase, apart from its window: which controls
// each purchase type opens, the consignment commission with what the seller gets, and
// the links between the purchase prices. Amounts are doubles rounded to the home
// currency's decimals where the commission is derived, as the window shows them.

// Purchase types: -1 none chosen, 1 consignment, 2 bought.
struct TUcarPurchaseLayout
{
    bool plannedPrices = false;   // planned and minimal sales price
    bool commission = false;      // commission fields and the contract review date
    bool purchaseDetails = false; // market ... other prices, VAT, KSH and stock type
    bool consignContract = false; // "Bizományosi megbízás"
    bool saleContract = false;    // "Adásvteli szerződés"
    bool marginVat = false;       // "Különbözeti ÁFA" may be changed
};
TUcarPurchaseLayout UcarPurchaseLayout(int purchaseType);

// Which commission field the user is typing in.
enum class TUcarCommissionFocus
{
    None,
    AtPlanned,
    AtMinimal
};

struct TUcarCommission
{
    double planned = 0, minimal = 0, fixedCosts = 0, percentage = 0;
    double atPlanned = 0, atMinimal = 0;
    double sellerAtPlanned = 0, sellerAtMinimal = 0;
};
// A commission typed at a price above 0 sets the percentage and the other commission;
// otherwise the percentage gives both. The seller gets the price less the fixed costs
// and the commission.
void UcarComputeCommission(TUcarCommission &c, TUcarCommissionFocus focus, int decimals);

enum class TUcarPriceField
{
    Purchase,
    Market,
    Overvaluation,
    Credit,
    Compensation,
    Payment,
    Other
};

struct TUcarPrices
{
    double purchase = 0, market = 0, overvaluation = 0, credit = 0, payment = 0, compensation = 0, other = 0,
           otherDiff = 0, otherOvervaluation = 0;
};
// The values that follow from a change of one field; the changed field stays as typed.
void UcarApplyPriceLink(TUcarPrices &p, TUcarPriceField changed);
