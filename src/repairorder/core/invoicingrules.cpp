/*
 * Holds the decisions and sums of invoicing as functions that depend on their arguments alone,
 * apart from constant tables. Amounts come in and go out as double but are calculated in Decimal,
 * and rounding is done to the number of decimals the caller gives. Refusals are returned as
 * message ids with 0 for none, and the error lookups turn a database error code into a rule for
 * showing it, all through irFind.
 */
#include "repairorder/core/invoicingrules.h"

#include "base/decimal.h"

#include <iterator>

namespace qiro::repairorder {

int PayerJobRefusal(const TPayerJobFacts &f)
{
    // The first matching test decides the message, so the order matters. Kinds other than 1, 2 and
    // 10 are never refused here.
    const bool invoiceKind = f.kind == 1 || f.kind == 2 || f.kind == 10;
    if (!invoiceKind)
        return 0;
    if (f.invoicedOnVehicleInvoice != 0)
        return 1011241;
    if (f.origin == 4)
        return 1004878;
    // Kind 10 is subject to the two tests above but not to the draft's customer and product line.
    if (f.kind == 10)
        return 0;
    // Only a draft that already has items binds the customer, and a draft customer of 0 conflicts
    // with nobody.
    if (f.draftHasItems && f.draftCustomer != 0 && f.draftCustomer != f.jobCustomer)
        return 1012954;
    // The product line matters for kind 2 alone; surrounding blanks are ignored, letter case is
    // not.
    if (f.kind == 2 && f.draftHasItems && f.draftProductLine.trimmed() != f.jobProductLine.trimmed())
        return 1013139;
    return 0;
}

bool PayerButtonMovesAll(int kind, bool anotherButtonEnabled, bool everyJobTicked)
{
    // The warranty customer's button does not look at "Minden job": it moves every job only
    // where no other payer could take one.
    if (kind == 10)
        return !anotherButtonEnabled;
    return !anotherButtonEnabled || everyJobTicked;
}

bool HandDiscountMarginOk(double storePrice, double quantity, double value, int itemType, double minMarginPercent)
{
    const Decimal store = Decimal::FromDouble(storePrice), q = Decimal::FromDouble(quantity);
    // Other item types have no margin to keep. The test for a positive price and quantity also
    // keeps the division below from a zero cost.
    if (itemType != 1 || store <= Decimal() || q <= Decimal())
        return true;
    const Decimal cost = store * q;
    // The value is that of the whole quantity: price 100, quantity 2 and value 250 give a cost of
    // 200 and a margin of 25, which meets a minimum of 20 but not one of 30.
    const Decimal margin = (Decimal::FromDouble(value) - cost) / cost * Decimal(100);
    return margin >= Decimal::FromDouble(minMarginPercent);
}

bool InsurerShareWithinGross(double franchise, double obsolescence, double customerVat, double insurerGross)
{
    Decimal share = Decimal::FromDouble(franchise) + Decimal::FromDouble(obsolescence) + Decimal::FromDouble(customerVat);
    Decimal gross = Decimal::FromDouble(insurerGross);
    // The sign is dropped only after adding, so parts of opposite sign offset each other. Negative
    // amounts compare by size: a share of -150 fits a gross of -200.
    if (share < Decimal())
        share = -share;
    if (gross < Decimal())
        gross = -gross;
    return share <= gross;
}

TDepositSplit DepositVatSplit(double gross, double taxRate, double taxConstant, int decimals)
{
    const Decimal amount = Decimal::FromDouble(gross);
    if (taxRate == 0)
        return {gross, 0};
    if (taxConstant != 0) {
        // The constant is the tax as a fraction of the gross: 1000 with 0.2126 and no decimals
        // gives 213 tax and 787 net. Only one part is rounded and the other is the remainder, so
        // the two add up to the gross.
        const Decimal vat = (amount * Decimal::FromDouble(taxConstant)).Rounded(decimals);
        return {(amount - vat).ToDouble(), vat.ToDouble()};
    }
    // Here the net is the rounded part: 1000 at a rate of 27 is 1000 / 1.27, so 787 net and 213
    // tax.
    const Decimal net = (amount / (Decimal::FromDouble(taxRate) / Decimal(100) + Decimal(1))).Rounded(decimals);
    return {net.ToDouble(), (amount - net).ToDouble()};
}

TVatReclaim VatReclaimShare(int choice, double gross, double net, double customerVatPercent,
                            double minFranchise, double minSharePercent, int decimals)
{
    const Decimal vat = Decimal::FromDouble(gross) - Decimal::FromDouble(net);
    Decimal percent, share;
    // Choice 1 takes the given percentage of the tax, choice 2 all of it, unrounded; any other
    // choice leaves percent and share at zero.
    if (choice == 1) {
        percent = Decimal::FromDouble(customerVatPercent);
        share = (vat * percent / Decimal(100)).Rounded(decimals);
    } else if (choice == 2) {
        percent = Decimal(100);
        share = vat;
    }
    // The share comes off the gross before the minimum percentage is taken. Gross 1270, net 1000
    // and choice 1 at 50 give a share of 135; 10 percent of 1135 is 113.5, which beats a minimum
    // franchise of 100 but not one of 150.
    const Decimal byShare =
        ((Decimal::FromDouble(gross) - share) * Decimal::FromDouble(minSharePercent) / Decimal(100))
            .Rounded(decimals);
    const Decimal minimum = Decimal::FromDouble(minFranchise);
    return {percent.ToDouble(), share.ToDouble(), (byShare > minimum ? byShare : minimum).ToDouble()};
}

namespace {

template <std::size_t N> TOraRule irFind(const TOraRule (&rules)[N], int code)
{
    for (const TOraRule &r : rules)
        if (r.code == code)
            return r;
    // An unlisted code gives a rule with code 0 and TOraShow::None, by which the caller can tell
    // that nothing matched.
    return {0, 0, TOraShow::None, ""};
}

} // namespace

TOraRule InvoicingErrorRule(int code)
{
    // In these tables the rows with %s in their text are Formatted and the Plain ones have none; a
    // new row must keep to that. The number of %s varies, from one up to four for -20999.
    static const TOraRule rules[] = {
        {100, 0, TOraShow::Online, ""},
        {-20999, 1013133, TOraShow::Formatted, "%s %s %s %s"},
        {-20900, 1000996, TOraShow::Formatted, "%s"},
        {-20687, 1013206, TOraShow::Formatted, "%s"},
        {-20667, 1012833, TOraShow::Plain, "A munkalap számlázása nem lehetséges!"},
        {-20556, 1011619, TOraShow::Plain, "A bizonylat pénzneme nem egyezik!"},
        {-20555, 1011619, TOraShow::Plain, "A bizonylat pénzneme nem egyezik!"},
        {-20195, 1013067, TOraShow::Plain, "A bizonylat nem írható ki!"},
        {-20170, 1010004, TOraShow::Plain, "A vevő adatai nem teszik lehetővé a számlázást!"},
        {-20122, 1011361, TOraShow::Formatted, "%s"},
        {-20121, 1011464, TOraShow::Formatted, "%s"},
        {-20111, 1012916, TOraShow::Plain, "Kompenzálás prefix nem található"},
        {-20100, 1011476, TOraShow::Plain, "Zárás megsértése"},
        {-20012, 1012549, TOraShow::Formatted, "%s"},
        {-20011, 1012121, TOraShow::Formatted, "%s"},
        {-20010, 1012548, TOraShow::Formatted, "%s"},
        {-20006, 1011547, TOraShow::Formatted, "%s"},
        {-20005, 1012645, TOraShow::Formatted, "A \"%s\" prefix nem található"},
    };
    return irFind(rules, code);
}

TOraRule StornoErrorRule(int code, bool invoice)
{
    static const TOraRule rules[] = {
        {-20900, 1000996, TOraShow::Formatted, "%s"},
        {-20100, 1011476, TOraShow::Plain, "Zárás megsértése"},
    };
    // Code 100 counts only for an invoice; otherwise it goes on to the table, which does not list
    // it, and comes back as unmatched.
    if (invoice && code == 100)
        return {100, 0, TOraShow::Online, ""};
    return irFind(rules, code);
}

TOraRule JobToDraftErrorRule(int code)
{
    // Each lookup knows only its own table: -20333 is found here alone, while -20900 is repeated
    // in all three.
    static const TOraRule rules[] = {
        {-20900, 1000996, TOraShow::Formatted, "%s"},
        {-20333, 1012066, TOraShow::Formatted, "%s"},
    };
    return irFind(rules, code);
}

} // namespace qiro::repairorder
