#pragma once
// The rules of invoicing a repair order that need no window: which refusal a payer button
// gives a job, whether it moves one job or all, the hand-discount margin of a draft line,
// the insurer's share against its invoice, and how the server's refusals of the invoicing,
// the storno and the reopening are shown. Money is compared as qiro::Decimal.

#include <QString>

namespace qiro::repairorder {

// What a payer button knows of the job and of the kind's draft.
struct TPayerJobFacts
{
    int kind = 0;
    int invoicedOnVehicleInvoice = 0; // INVOICED_GK
    int origin = 3;                   // ORIGN_ID
    int jobCustomer = 0;              // pay_cus_id
    QString jobProductLine;           // wkf_product_line, the service product type's name
    bool draftHasItems = false;
    int draftCustomer = 0;
    QString draftProductLine;
};
// The text id of the refusal, 0 when the job may go onto the draft.
int PayerJobRefusal(const TPayerJobFacts &facts);

// Only the current job moves while another payer button could take the rest and "every
// job" is not ticked; the warranty customer's button always moves the current job.
bool PayerButtonMovesAll(int kind, bool anotherButtonEnabled, bool everyJobTicked);

// A hand-discounted line's margin over its store price, in percent, is at least the
// minimum; lines that are not parts, carry no store price or no quantity pass.
bool HandDiscountMarginOk(double storePrice, double quantity, double value, int itemType, double minMarginPercent);

// What the customer bears of an insurer's invoice (self part, obsolescence, VAT share)
// may not exceed the invoice's gross in absolute value.
bool InsurerShareWithinGross(double franchise, double obsolescence, double customerVat, double insurerGross);

// A gross amount split into net and VAT (a deposit offset's, a Czech receipt line's): by
// the VAT constant (the VAT share of a gross amount) where there is one, else by the VAT
// percent; rounded to the decimals given.
struct TDepositSplit
{
    double net = 0, vat = 0;
};
TDepositSplit DepositVatSplit(double gross, double taxRate, double taxConstant, int decimals);

// The VAT an insured customer bears and may not reclaim ("Áfa visszaigényelhető": 0 "Nem",
// 1 "Részben", 2 "Teljesen"): its percent (the customer's VAT percent in part, 100 in
// full) and its share of the VAT (gross - net) rounded to the decimals; the franchise that
// follows is the minimum franchise or the minimum share of what the insurer pays, the
// larger.
struct TVatReclaim
{
    double percent = 0, share = 0, franchise = 0;
};
TVatReclaim VatReclaimShare(int choice, double gross, double net, double customerVatPercent,
                            double minFranchise, double minSharePercent, int decimals);

// How a server refusal is shown.
enum class TOraShow {
    None,       // not known: passed on
    Plain,      // the text of the id as it stands
    Formatted,  // the error's arguments into the text
    Online      // the online-invoice reporting error handler
};
struct TOraRule
{
    int code;
    int textId;
    TOraShow show;
    const char *defaultText;
};
// The rule for a refusal of service.write_service_invoices, of a storno or of a draft
// move; {0, 0, None} for an unknown code.
TOraRule InvoicingErrorRule(int code);
TOraRule StornoErrorRule(int code, bool invoice);
TOraRule JobToDraftErrorRule(int code);

} // namespace qiro::repairorder
