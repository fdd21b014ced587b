#pragma once
// The rules of the repair order's payer sheets that need no window: the customer a draft
// invoice head is written for and the VAT-date note at the head of a draft's memo.

#include <QDate>
#include <QList>
#include <QString>

namespace qiro::repairorder {

// The payer kinds of the sheets, in the order the window leaves them when it closes.
inline constexpr int kPayerSheetCloseOrder[] = {1, 10, 2, 4, 3, 6, 11, 7};

struct TDraftCustomerInputs
{
    // 0 or more: the sheet names the customer; -1: the kind's default.
    int explicitCustomer = -1;
    bool reversalMode = false;
    int reversalCustomer = 0, reversalCustomerVersion = 0;
    // The installation is Slovak or Czech.
    bool skCz = false;
    int kind = 0;
    int warrantyCustomer = 0;
    int payer = 0;
};
struct TDraftCustomer
{
    int customer = 0;
    // 0: none sent.
    int version = 0;
};
// A named customer is used as it is; the default is the reopened invoice's customer in
// reversal mode, the warranty customer for a Slovak or Czech gatherer draft of an order
// that has one, else the payer.
TDraftCustomer DraftCustomer(const TDraftCustomerInputs &in);

// The colour legend entries of a sheet's items: the customers' sheets (customer, insurer,
// gatherer) mark prices, the vouchers' sheets the register prices, the accounting voucher
// both.
QList<int> PayerSheetStyleIds(int kind);

// The memo of a draft whose performance date differs from its VAT date starts with the
// label, ": ", the VAT date and a blank; an earlier such note of the label is replaced, and
// with equal dates only removed. Without a label the memo stays as it is.
QString ApplyVatDateMemo(const QString &memo, const QString &label, const QDate &performDate,
                         const QDate &vatDate, const QString &dateFormat);

} // namespace qiro::repairorder
