#pragma once
// The deduction of an advance (a deposit invoice) on a later invoice. The advance's VAT was
// charged when it was invoiced; the invoice that deducts it takes back, rate by rate, the
// net and the VAT the advance was invoiced with, so that the two invoices together charge
// the VAT of the whole supply to the unit. A deduction waits on a draft as lines of item
// type 20 holding positive amounts (the writer takes them off).

#include "base/decimal.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace qiro::server {

class Database;

// What an advance still holds at one VAT code, in its currency and at home (at the rate the
// advance was invoiced at).
struct AdvanceHolding
{
    qint64 taxId = 0;
    qiro::Decimal rate, net, vat;
    qiro::Decimal homeNet, homeVat;
    qiro::Decimal gross() const { return net + vat; }
};

// The invoice kinds that are advances: deposit invoices, with VAT, and opening ones.
bool IsAdvanceKind(qint64 invoiceType);

// The advance's lines by VAT code, less what written invoices have deducted of them and what
// its credit notes gave back (a deduction or credit on the invoice `replacedInvoice` does not
// count: the draft replaces it). In the order of the advance's lines.
QList<AdvanceHolding> AdvanceHoldings(Database &db, qint64 advanceId, qint64 replacedInvoice);

// The net and VAT of a deduction of `gross` at one code: all that is left takes exactly the
// net and VAT left; a part takes the VAT the gross holds at the rate, rounded to the
// currency's decimals, never more of the net or the VAT than is left.
struct AdvanceShare
{
    qiro::Decimal net, vat;
};
AdvanceShare AdvanceOffsetShare(const AdvanceHolding &holding, qiro::Decimal gross, int decimals);

// Whether a deduction of this net and VAT fits what the code still holds: all of it to the
// unit, or a part whose VAT is the gross's at the rate (to half a unit, whichever way it was
// rounded) within what is left.
bool AdvanceOffsetFits(const AdvanceHolding &holding, qiro::Decimal net, qiro::Decimal vat, int decimals);

// What one deduction line takes, as positive amounts: its VAT in the invoice's currency, and
// its net and VAT at home. An advance is deducted at home with what it was invoiced with:
// all that is left at a code takes exactly the home net and VAT left, a part its amounts at
// the advance's rate, whatever rate the deducting invoice is written at.
struct AdvanceDeduction
{
    qiro::Decimal vat, homeNet, homeVat;
};

// The invoice a deduction is made on: its buyer (0: not asked) and its currency.
struct DeductingInvoice
{
    qint64 buyer = 0;
    qint64 currency = 1;
    // A vehicle deal's invoice also deducts what the deal's financier paid in advance.
    qint64 financier = 0;
    // A rental's invoice deducts of an advance only what the customer paid of it.
    bool paidOnly = false;
};

// What a rental's invoice may still deduct of an advance, in its currency: what the customer
// paid of it less what invoices deducted of it already.
qiro::Decimal AdvancePaidLeft(Database &db, qint64 advanceId);

// The buyer and currency of a draft's invoice: its customer, or on a repair order's insurer
// draft the insurer, in the draft's currency (forints where it names none).
DeductingInvoice DeductingInvoiceOfDraft(const QJsonObject &head);

// Why an invoice may not be deducted on this invoice (empty when it may): no advance (another
// kind, a pro-forma or a credit note), a cancelled one, another buyer's, one of another
// currency, or one its credit notes gave back in full (the invoice `replacedInvoice` aside).
QString AdvanceRefusal(Database &db, qint64 advanceId, const DeductingInvoice &invoice,
                       qint64 replacedInvoice);

// The deductions of a draft checked before it is written: each names the buyer's own advance
// in the invoice's currency that is neither cancelled nor credited back, at a VAT code the advance was
// invoiced at, and takes, with the draft's other lines of that advance and code, what fits what the advance
// still holds (the invoice `replacedInvoice` aside, which the draft replaces). Raises the refusal otherwise.
// Answers each deduction line's amounts by its temp_id: its own VAT, or for a line that gives its net alone,
// the VAT left when it takes all the net left, else its net's at the rate. The lines' amounts are read as
// positive: what they take off.
QHash<qint64, AdvanceDeduction> CheckAdvanceDeductions(Database &db, const QList<QJsonObject> &items,
                                                       qint64 replacedInvoice, int decimals,
                                                       const DeductingInvoice &invoice);

// The deductions of a sales invoice's temporary voucher checked before it is written (above).
// A correction's or a credit note's deduction lines give back what its invoice deducted: each
// names an advance its invoice deducted at that code, and gives back, with the draft's other
// lines of it, no more than the invoice deducted and earlier credit notes did not give back,
// with the net and VAT it was deducted with (all of it to the unit, a part its gross's VAT at
// the rate). The same answer, positive amounts, for both.
QHash<qint64, AdvanceDeduction> CheckAdvanceOffsets(Database &db, const QJsonObject &head,
                                                    const QList<QJsonObject> &items, int decimals);

// The advance a deduction line names: a line copied from an issued invoice keeps it as its
// original invoice, a new deduction as its deposit. A credit note's line copied from the
// invoice it corrects (original_id that invoice's line) names the advance that line deducted.
qint64 AdvanceOfDeductionLine(Database &db, const QJsonObject &item);

// The deductions of each advance on a draft split into one line per VAT code the advance
// still holds, each taking its share of the deduction's gross by what the code holds; the
// last code takes what rounding leaves, so the gross stays as the user set it. Answers how
// many advances were split anew (0 when each already stands as it should).
int SplitAdvanceOffsets(Database &db, qint64 headId);

} // namespace qiro::server
