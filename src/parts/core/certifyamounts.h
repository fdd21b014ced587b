#pragma once
// The amounts of a supplier invoice and of its receipt lines, on exact decimals
// (base/decimal.h): the sums under the item list (currency and home net and VAT, the
// stated gross against the lines, the common order number, the subcontractor amount, the
// common reference invoice), and the rules by which a receipt line's quantity, price,
// net, VAT and gross follow each other, with the checks of a line before it is saved.

#include "base/decimal.h"
#include "parts/core/lineamounts.h"

#include <QList>
#include <QString>

namespace qiro::parts {

// One line of the item list as the sums read it.
struct TCertifyLine
{
    int tempType = 0;
    qiro::Decimal homeNet, homeVat, net, vat;
    QString orderNo;
    int bookId = 0;
    int originalInvoiceId = 0;
    int supplierOrderId = 0, storeMoveId = 0, partId = 0;
};

struct TCertifySums
{
    qiro::Decimal homeNet, homeVat, net, vat, gross;
    // The stated gross less the lines' gross.
    qiro::Decimal round;
    // The home net of the lines booked under the subcontractor booking title.
    qiro::Decimal subcontractor;
    int articleLines = 0;
    // The order number every line but the memo lines carries; empty when they differ.
    QString orderNo;
    // The reference invoice every line names (0 for none), and whether they all agree.
    int referenceInvoiceId = 0;
    bool sameReference = true;
    QList<int> supplierOrderIds, storeMoveIds, partIds;
};

TCertifySums SumCertifyLines(const QList<TCertifyLine> &lines, const qiro::Decimal &statedGross,
                             int subcontractorBookId);

// A receipt line's amounts in the invoice currency; `decimals` those of the currency.
struct TReceiptAmounts : TLineAmounts
{
    // An import line carries no VAT.
    bool import = false;
};

// The totals: an empty net from quantity and price, an empty VAT from the net and rate.
void ReceiptTotals(TReceiptAmounts &a);
// After the price was typed: net, VAT and gross follow the (absolute) price.
void ReceiptPriceEntered(TReceiptAmounts &a);
// After the net was typed: the price follows it (the quantity takes the net's sign).
void ReceiptNetEntered(TReceiptAmounts &a);
// After the VAT was typed: the gross follows.
void ReceiptVatEntered(TReceiptAmounts &a);
// After the gross was typed, on a line without price: price, net and VAT follow it.
void ReceiptGrossEntered(TReceiptAmounts &a);

// The supplier price kind a receipt line asks for: the system's kind ("supplier_price")
// turned into its rush (2 → 5, 3 → 4) or stock replenishment (5 → 2, 4 → 3) variant.
int ReceiptSupplierPriceType(int systemKind, bool rush);

// A line on goods received earlier may take at most the open quantity of that move (with
// a tolerance of 0.001) and never the opposite sign.
bool ReceiptQuantityFitsMove(const qiro::Decimal &quantity, const qiro::Decimal &openQuantity);
// The net may differ from price × quantity by 1 at most without asking.
bool ReceiptNetMatchesPrice(const TReceiptAmounts &a);
// The VAT is within one percent of the rate and of the net's sign (or needs no VAT).
bool ReceiptVatPlausible(const TReceiptAmounts &a);

// What a line of the item list shows by its colour.
struct TCertifyRowFacts
{
    int tempType = 0;
    bool importStatus = false, taxAnalytic = false, notPrevInvoice = false, changePart = false, stored = false;
    int originalInvoiceId = 0, toId = 0, storeMoveId = 0;
    qiro::Decimal net, price;
    // A term type with the terms' total and the line's value.
    bool termType = false;
    qiro::Decimal terms, value;
    QString locatorTo;
};

// The row style: 43 a line to correct, 61 terms that do not cover the value, 64 an
// article line of a received move without a target locator; 0 none.
int CertifyRowStyle(const TCertifyRowFacts &row, bool hungarian);

// A changed deposit amount split into net and VAT at the currency's decimals: by the
// rate when the VAT code has no coefficient but the deduction carries VAT (whichever its
// sign), else by the coefficient when it carries VAT, else all of it net.
struct TDepositSplit
{
    qiro::Decimal net, vat;
};
TDepositSplit SplitDepositAmount(const qiro::Decimal &amount, const qiro::Decimal &taxConstant,
                                 const qiro::Decimal &taxValue, const qiro::Decimal &taxRate, int decimals);

// A variable symbol keeps only its digits.
QString VariableSymbolDigits(const QString &text);
// The variable symbol as it is typed: its digits, the caret moved back by each character
// dropped before it (to the end when beyond); in the Czech installation a number, without
// leading zeros.
struct TTypedDigits
{
    QString text;
    int caret = 0;
};
TTypedDigits VariableSymbolTyped(const QString &text, int caret, bool czech);

} // namespace qiro::parts
