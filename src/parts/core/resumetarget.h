#pragma once
// Which window reopens a suspended voucher: by its prefix group and the kind the prefix
// gives (direction, order, invoice or move type), its quantity sum and its flags. Pure, so
// that every kind can be checked without the windows.

#include <QString>
#include <QVariantList>

namespace qiro::parts {

struct TSuspendedVoucherKind
{
    int tempHeadId = 0;
    int groupId = 0, inOut = 0, orderTypeId = 0, invTypeId = 0, movetypeId = 0, wptypeId = 0, originalId = 0;
    // The sum of the item quantities; below zero for reversals.
    bool negativeSum = false;
    bool counter = false, shipmentInvoice = false;
    // The system flag "direct_stock_invoice_adjustment".
    bool directStockInvoiceAdjustment = false;
};

// The opener's registry name, its area and arguments; an empty name opens nothing.
struct TResumeTarget
{
    QString opener;
    QString area;
    QVariantList args;
};

TResumeTarget ResumeTarget(const TSuspendedVoucherKind &kind);

} // namespace qiro::parts
