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
#include <QtGlobal>

namespace qiro::server {

class Database;

// What an advance still holds at one VAT code, in its currency.
struct AdvanceHolding
{
    qint64 taxId = 0;
    qiro::Decimal rate, net, vat;
    qiro::Decimal gross() const { return net + vat; }
};

// The invoice kinds that are advances: deposit invoices, with VAT, and opening ones.
bool IsAdvanceKind(qint64 invoiceType);

// The advance's lines by VAT code, less what written invoices have deducted of them (a
// deduction on the invoice `replacedInvoice` does not count: the draft replaces it). In the
// order of the advance's lines.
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

// The deductions of a draft (a sales invoice's temporary voucher) checked before it is
// written: each names an advance that is not cancelled, at a VAT code the advance was
// invoiced at, and takes, with the draft's other lines of that advance and code, what fits
// what the advance still holds. Raises the refusal otherwise. A correction's or a credit
// note's lines give back what their invoice deducted, and are not checked here. Answers the
// VAT each deduction line takes, by its temp_id: the line's own, or for a line that gives
// its net alone, the VAT left when it takes all the net left, else its net's at the rate.
QHash<qint64, qiro::Decimal> CheckAdvanceOffsets(Database &db, const QJsonObject &head,
                                                 const QList<QJsonObject> &items, int decimals);

// The deductions of each advance on a draft split into one line per VAT code the advance
// still holds, each taking its share of the deduction's gross by what the code holds; the
// last code takes what rounding leaves, so the gross stays as the user set it. Answers how
// many advances were split anew (0 when each already stands as it should).
int SplitAdvanceOffsets(Database &db, qint64 headId);

} // namespace qiro::server
