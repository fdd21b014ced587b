#pragma once
// A sales invoice written on the reference server as the invoicing window writes it: a
// temporary voucher of its prefix (SZ unless told) with its lines, then
// invoice_document.write_buyer_invoice.

#include "referenceserver.h"

#include <QList>
#include <QString>

namespace qiro::test {

struct SalesInvoiceLine
{
    double quantity = 1;
    double price = 0; // the unit price in the invoice's currency
    int taxId = 1;
    QString description;
    qint64 credits = 0; // the invoice line a credit line takes back, 0 for none
    // The advance invoice a deduction line takes off (price: the gross deducted, split by
    // the advance's rates as the invoicing window has the server split it), 0 for none.
    qint64 deducts = 0;
};

struct SalesInvoice
{
    int voucherId = 0; // the temporary voucher's id, free in the test's database
    QString partnerCode;
    int currencyId = 1;
    double rate = 1;
    QString day = QStringLiteral("sysdate"); // an SQL date expression
    int paytypeId = 2;
    QList<SalesInvoiceLine> lines;
    // The prefix: an advance is written with a deposit invoice prefix (ESZ).
    QString prefix = QStringLiteral("SZ");
};

// The invoice's id; 0 (with the reason in error) when it was not written.
qint64 WriteSalesInvoice(RpcTestClient &client, const SalesInvoice &invoice, QString *error = nullptr);

} // namespace qiro::test
