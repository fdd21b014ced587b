#pragma once
// The statements of the workshop's document lists: the service invoices (net or gross)
// and the service internal vouchers (net) of a period, their value per item type (one
// column per type the server's wkf_invitem_type names; 'NULL' is "other"), grouped by
// prefix with the cancelling documents apart, and their summaries by item type and
// workshop kind, by payment method and VAT code (invoices) or by payer type (vouchers).

#include <QString>
#include <QStringList>

namespace qiro::serviceadmin {

enum class TServiceListKind
{
    Invoices,
    InternalVouchers
};

// The period, brand and site terms of every statement, each beginning with " and ".
QString ServiceListFilter(TServiceListKind kind, bool hasFrom, bool hasTo, const QString &brandCondition, int site);

// The item types with their names, values and the values of the two workshop kinds
// (witype_id, nev, tax, brutto, netto, netto1, netto2), the 'NULL' type last.
QStringList ServiceListTypeSql(TServiceListKind kind, const QString &filter, bool gross);

// One row per document with the per-type columns snetto1.. of the codes given ('NULL'
// excluded); cancelled: one row of the sums over the cancelling documents.
QStringList ServiceListDetailSql(TServiceListKind kind, const QStringList &codes, const QString &filter, bool gross,
                                 bool cancelled);

// Invoices: per payment method and VAT code (pnev, nev, netto, tax, brutto), or per VAT
// code alone. Vouchers: per payer type and job type (pnev, netto, netto1, netto2).
QStringList ServiceListPaySql(TServiceListKind kind, const QString &filter, bool perVatOnly);

} // namespace qiro::serviceadmin
