#pragma once
// The stock issue voucher printed after a sales invoice or credit note was written, where
// the installation asks for it (system flag "kivet_after_szla"): the written invoice's
// part lines at their certified purchase prices, in locator order, one rendering per
// copy text of the copy-text prefix.

#include <QString>

class QWidget;
class TDataSet;

struct TStockIssuePrint
{
    int invoiceId = 0;
    // The voucher printed, and counted as printed.
    int stockVoucherId = 0;
    QString memo;
    double stockValueTotal = 0;
    // The free stock of each part beside its line (the sale's ticket shows it).
    bool freeStock = false;
};

// True when the voucher was printed; false (with the message of what is missing) when
// the copy-text prefix or its copy texts are not set, and silently without the flag or
// without a stock voucher.
bool PrintStockIssueVoucher(QWidget *owner, const TStockIssuePrint &p);
// The same for a sale just written, its stock value summed from the printed lines.
bool PrintSaleIssueVoucher(QWidget *owner, int invoiceId, int stockVoucherId, const QString &memo);

// The copy texts of an issue ticket: those of the stock voucher's own prefix, else of the
// prefix the system parameter "copytext_ident_prefix" names. Null, after telling what is
// to be set, when that prefix or its first copy text is missing.
TDataSet *IssueTicketCopyTexts(const QString &voucherPrefix, const QString &documentPrefix);
