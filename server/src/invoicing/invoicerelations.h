#pragma once
// How an invoice stands to another it names: a document that names an invoice in its head
// (inv_std_id) is its storno when the invoice stands cancelled by it (the invoice's
// inv_st_id names it), else a correction that leaves the invoice standing; a deduction
// line takes its advance off at the advance's own rate.

#include <QString>

namespace qiro::server {

// An SQL condition, true for the storno of its invoice; `invoice` is the alias of the
// document's row in the statement.
inline QString CancelsItsInvoiceSql(const QString &invoice)
{
    return QStringLiteral(
               "exists (select 1 from invoice cancelled where cancelled.inv_id = %1.inv_std_id and "
               "cancelled.inv_st_id = %1.inv_id)")
        .arg(invoice);
}

// An SQL condition, true for an invoice that stands: it flags itself neither a storno nor
// written over or corrected, and it is not cancelled, which its row tells by naming its storno
// (inv_st_id) while its flag stays its own. A list that leaves out a storno by its flag leaves
// out the invoice it cancels by this, so that the pair counts in no value.
inline QString InvoiceStandsSql(const QString &invoice)
{
    return QStringLiteral("(%1.stornoflag is null and %1.inv_st_id is null)").arg(invoice);
}

// An SQL value: the invoice that the invoice `invoice` (alias of its row) names in its head
// as the one it takes back, or null. An invoice corrected line by line names its correction
// in the same column, which it does not take back.
inline QString InvoiceTakenBackSql(const QString &invoice)
{
    return QStringLiteral(
               "(select %1.inv_std_id where not exists (select 1 from invoice k where k.inv_id = %1.inv_std_id and "
               "k.stornoflag = 'h' and k.original_inv_id = %1.inv_id))")
        .arg(invoice);
}

// An SQL value: the rate of the advance `advance` where it differs from that of the invoice
// `invoice` deducting it, else null (aliases of their rows in the statement).
inline QString AdvanceRateOtherThanInvoicesSql(const QString &advance, const QString &invoice)
{
    return QStringLiteral(
               "case when abs(nvl(nullif(%1.rate, 0), 1) - nvl(nullif(%2.rate, 0), 1)) >= 0.00005 then "
               "nvl(nullif(%1.rate, 0), 1) end")
        .arg(advance, invoice);
}

} // namespace qiro::server
