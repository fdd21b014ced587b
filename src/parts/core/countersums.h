#pragma once
// The totals of a counter voucher, by the kind each line goes to: the invoice (parts from
// stock, non-article lines, quick-repair work items), the buyer order and the tender, with
// the overhead charged on the lines that carry an overhead percentage. Amounts are exact
// decimals (base/decimal.h) in the voucher's currency.

#include "base/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::parts {

struct TCounterLine
{
    int itemType = 0;
    qiro::Decimal currNet, currVat;
    // Overhead percentage of the line (REZSI); 0 for none.
    qiro::Decimal overheadPercent;
    int buyerOrderId = 0, tenderId = 0, toId = 0;
    bool stored = false;
    QString partNumber;
};

struct TCounterSums
{
    qiro::Decimal invoiceNet, invoiceVat, orderNet, orderVat, tenderNet, tenderVat;
    qiro::Decimal overheadNet, overheadVat;
    int partLines = 0;
    // The repair order the quick repair's work items go to (0 for none).
    int repairOrderId = 0;
    QList<int> buyerOrderIds, tenderIds;
    QStringList storedParts;
    // Some line carries an overhead percentage while the overhead booking or tax is not
    // known: the overhead is left out of the invoice totals.
    bool overheadMissing = false;

    qiro::Decimal invoiceGross() const { return invoiceNet + invoiceVat; }
    qiro::Decimal orderGross() const { return orderNet + orderVat; }
    qiro::Decimal tenderGross() const { return tenderNet + tenderVat; }
};

// overheadTaxKnown: the overhead booking and its tax are set; overheadTaxRate its percentage;
// decimals those of the voucher's currency, to which the overhead VAT is rounded.
TCounterSums CounterSums(const QList<TCounterLine> &lines, bool overheadTaxKnown, const qiro::Decimal &overheadTaxRate,
                         int decimals);

} // namespace qiro::parts
