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

namespace qiro::repairorder {

// One item of a payer sheet as its totals see it.
struct TSheetItem
{
    int witypeId = 0, itemType = 0, menuType = 0;
    QString lstHide;
    double net = 0, gross = 0, quantity = 0;
};
// A sheet's totals: part, labour, other and their sum, net and gross; the labour hours,
// the authority fees (menu type 100) and the subcontracted work.
struct TSheetTotals
{
    double net[4] = {}, gross[4] = {};
    // A claim's lines: what is claimed of the manufacturer, by part, labour, other and sum.
    double claimed[4] = {};
    double hours = 0, fees = 0, subcontract = 0;
    // Items that are not text lines.
    int billableItems = 0;
};
TSheetTotals SheetTotals(const QList<TSheetItem> &items, bool countHours);

// What a sheet's row is drawn by: its item type (1 part, 8 text), verification state, menu
// type and price (the currency price; the insurer's net price) with its fixed price.
struct TSheetRowFacts
{
    int itemType = 0, verify = 0, menuType = 0;
    double price = 0, fixedPrice = 0;
};
// The numbered style of a row on the kind's grid (0 for none; kind 0 stands for the invoice
// items of the document list): zero-priced parts where the prefix checks prices, parts by
// their verification, text lines by their menu type.
int PayerSheetRowStyle(int kind, const TSheetRowFacts &row, bool prefixChecksZeroPrice);

// The item buttons of a sheet's current row: Modify and Delete of the customer's, insurer's
// and warranty customer's rows, Delete of the other sheets'; a row of an invoice being
// corrected is only deleted when it came from that invoice's own jobs.
struct TSheetRowButtons
{
    bool modify = false, remove = false;
};
struct TSheetRowKeys
{
    int tempId = 0, itemType = 0, menuType = 0, originId = 0, witypeId = 0;
    bool fromInvoice = false;
};
TSheetRowButtons SheetRowButtons(int kind, const TSheetRowKeys &row, bool invoicingAllowed, bool reversalMode);

// The deadline days a sheet may keep: a prefix that fixes the payment type allows at most
// its own days; otherwise the customer's check decides (customerCheckPasses). The days
// handed back are what the deadline is set to when refused; the text id says why.
struct TDeadlineVerdict
{
    bool accepted = true;
    int days = 0;
    int textId = 0;
};
TDeadlineVerdict VerifyDeadline(int days, int prefixPayTypeSetting, int prefixDeadline, int customerDeadline,
                                bool customerCheckPasses);

} // namespace qiro::repairorder
