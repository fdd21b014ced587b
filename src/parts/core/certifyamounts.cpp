/*
 * Adds up the lines of a supplier invoice and recalculates the amounts of a single receipt line
 * after one of them is entered. The functions named for an entered figure work in place: the
 * caller stores the new figure in the passed amounts first, and the function then derives the
 * others from it. The totals function doubles as their last step when a net is entered. The
 * remaining functions only judge or convert their arguments, and nothing is kept between calls.
 */
#include "parts/core/certifyamounts.h"

#include <algorithm>
#include <cstdlib>

using qiro::Decimal;

namespace qiro::parts {

TCertifySums SumCertifyLines(const QList<TCertifyLine> &lines, const Decimal &statedGross, int subcontractorBookId)
{
    TCertifySums s;
    bool orderSeen = false, orderDiffers = false;
    for (const TCertifyLine &l : lines) {
        s.homeNet += l.homeNet;
        s.homeVat += l.homeVat;
        s.net += l.net;
        s.vat += l.vat;
        if (l.tempType == 1)
            ++s.articleLines;
        if (l.supplierOrderId != 0)
            s.supplierOrderIds << l.supplierOrderId;
        if (l.storeMoveId != 0)
            s.storeMoveIds << l.storeMoveId;
        if (l.partId != 0)
            s.partIds << l.partId;
        if (l.tempType != 8) {
            const QString order = l.orderNo.trimmed();
            // A blank number counts as a number, so lines with "" and "A1" differ. The separate
            // flag is needed because a blank first number would look like none seen. The result is
            // cleared only after the loop, since later lines are still compared with the first
            // number.
            if (!orderSeen) {
                orderSeen = true;
                s.orderNo = order;
            } else if (order != s.orderNo) {
                orderDiffers = true;
            }
        }
        if (subcontractorBookId != 0 && l.bookId == subcontractorBookId)
            s.subcontractor += l.homeNet;
    }
    if (orderDiffers)
        s.orderNo.clear();
    if (!lines.isEmpty()) {
        // Ids are compared without their sign, so 5 and -5 name the same invoice. An empty list
        // skips this block and reports agreement with id 0.
        const int first = std::abs(lines.first().originalInvoiceId);
        for (const TCertifyLine &l : lines)
            if (std::abs(l.originalInvoiceId) != first)
                s.sameReference = false;
        s.referenceInvoiceId = s.sameReference ? first : 0;
    }
    s.gross = s.net + s.vat;
    s.round = statedGross - s.gross;
    return s;
}

namespace {

Decimal rounded(const TReceiptAmounts &a, const Decimal &v)
{
    return v.Rounded(a.decimals);
}

Decimal vatOf(const TReceiptAmounts &a)
{
    return a.import ? Decimal() : rounded(a, a.net * a.taxRate / Decimal(100));
}

Decimal withSignOf(const Decimal &value, const Decimal &sign)
{
    return sign < Decimal() ? -value.Abs() : value.Abs();
}

} // namespace

// Zero stands for "not given": a net or VAT that is already set is kept, even if it does not match
// quantity and price. A caller that wants a fresh value must zero the field first.
void ReceiptTotals(TReceiptAmounts &a)
{
    if (a.net.IsZero())
        a.net = rounded(a, a.quantity * a.price);
    if (a.import)
        a.vat = Decimal();
    else if (a.vat.IsZero())
        a.vat = vatOf(a);
    a.gross = a.net + a.vat;
}

void ReceiptPriceEntered(TReceiptAmounts &a)
{
    a.price = a.price.Abs();
    a.net = rounded(a, a.quantity * a.price);
    a.vat = vatOf(a);
    a.gross = a.net + a.vat;
}

void ReceiptNetEntered(TReceiptAmounts &a)
{
    a.net = rounded(a, a.net);
    if (a.quantity.IsZero())
        return;
    // Quantity and net now share a sign, so the price cannot turn negative: quantity 2 with net
    // -50 becomes quantity -2 at price 25.
    a.quantity = withSignOf(a.quantity, a.net);
    a.price = a.net / a.quantity;
    // Cleared so that ReceiptTotals works the VAT out again from the new net instead of keeping
    // the old one.
    a.vat = Decimal();
    ReceiptTotals(a);
}

void ReceiptVatEntered(TReceiptAmounts &a)
{
    a.vat = a.import ? Decimal() : rounded(a, a.vat);
    a.gross = a.net + a.vat;
}

void ReceiptGrossEntered(TReceiptAmounts &a)
{
    a.gross = rounded(a, a.gross);
    if (a.quantity.IsZero() || !a.price.IsZero())
        return;
    a.quantity = withSignOf(a.quantity, a.gross);
    // Gross 121 for quantity 1 at 21 percent gives price 100 and net 100. The VAT below is the
    // remainder, 21, so net and VAT add up to the entered gross despite rounding.
    a.price = a.import ? a.gross / a.quantity : a.gross / (a.quantity * (a.taxRate / Decimal(100) + Decimal(1)));
    a.net = rounded(a, a.quantity * a.price);
    a.vat = a.gross - a.net;
}

// A kind that is already in the wanted variant, or has none, comes back unchanged, so applying the
// function twice does no harm.
int ReceiptSupplierPriceType(int systemKind, bool rush)
{
    if (rush)
        return systemKind == 2 ? 5 : (systemKind == 3 ? 4 : systemKind);
    return systemKind == 5 ? 2 : (systemKind == 4 ? 3 : systemKind);
}

bool ReceiptQuantityFitsMove(const Decimal &quantity, const Decimal &openQuantity)
{
    if (openQuantity > Decimal() && quantity < Decimal())
        return false;
    if (openQuantity < Decimal() && quantity > Decimal())
        return false;
    // Magnitudes are compared because both may be negative: with -5 open, -3 fits and -6 does not.
    // With nothing open, either sign passes the tests above but only up to 0.001.
    return quantity.Abs() - openQuantity.Abs() <= Decimal::FromString(u"0.001");
}

bool ReceiptNetMatchesPrice(const TReceiptAmounts &a)
{
    return (a.net - a.price * a.quantity).Abs() <= Decimal(1);
}

bool ReceiptVatPlausible(const TReceiptAmounts &a)
{
    if (a.taxRate.IsZero() || a.import)
        return true;
    // When the expected VAT rounds to zero, any entered VAT is accepted: net 0.01 at 20 percent is
    // 0.002, which is 0 at two decimals.
    if (rounded(a, a.taxRate * a.net / Decimal(100)).IsZero())
        return true;
    if (a.net.IsZero())
        return false;
    if ((a.net > Decimal() && a.vat < Decimal()) || (a.net < Decimal() && a.vat > Decimal()))
        return false;
    const Decimal percent = a.vat / a.net * Decimal(100);
    // The tolerance is one percentage point, not one percent of the amount: at rate 20 and net
    // 100, VAT 21 passes and 21.50 does not.
    return (percent - a.taxRate).Abs() <= Decimal(1);
}

int CertifyRowStyle(const TCertifyRowFacts &r, bool hungarian)
{
    const bool article = r.tempType == 1;
    const bool toCorrect =
        r.importStatus ||
        (hungarian && r.net < Decimal() && r.taxAnalytic && !r.notPrevInvoice && r.originalInvoiceId == 0) ||
        (article && r.price.IsZero() && !r.changePart) || (article && r.stored && r.toId == 0 && r.storeMoveId == 0) ||
        (r.tempType != 8 && r.net.IsZero() && !r.changePart);
    if (toCorrect)
        return 43;
    if (r.termType && r.terms != r.value)
        return 61;
    if (article && r.storeMoveId != 0 && r.locatorTo.trimmed().isEmpty())
        return 64;
    return 0;
}

TTypedDigits VariableSymbolTyped(const QString &text, int caret, bool czech)
{
    TTypedDigits out;
    out.caret = caret;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The index is tested against the caret as passed in, while the returned caret shrinks:
        // "1a2b" with caret 3 gives "12" with caret 2.
        if (c >= u'0' && c <= u'9')
            out.text += c;
        else if (i < caret)
            --out.caret;
    }
    if (czech && !out.text.isEmpty()) {
        bool ok = false;
        const qlonglong number = out.text.toLongLong(&ok);
        if (ok) {
            const QString plain = QString::number(number);
            // The caret moves back by the number of zeros dropped, but not below 0: "007" with
            // caret 2 becomes "7" with caret 0. Digits too long for a 64-bit number skip this step
            // and keep their zeros.
            out.caret -= std::min<int>(out.caret, int(out.text.size() - plain.size()));
            out.text = plain;
        }
    }
    out.caret = std::clamp(out.caret, 0, int(out.text.size()));
    return out;
}

QString VariableSymbolDigits(const QString &text)
{
    return VariableSymbolTyped(text, 0, false).text;
}

TDepositSplit SplitDepositAmount(const Decimal &amount, const Decimal &taxConstant, const Decimal &taxValue,
                                 const Decimal &taxRate, int decimals)
{
    TDepositSplit s;
    // The tax value only selects the branch; its amount is not used. In both VAT branches one part
    // is rounded and the other is the difference, so they add up to the amount: 121 at rate 21
    // gives 100 and 21.
    if (taxConstant.IsZero() && !taxValue.IsZero()) {
        s.net = (amount / (Decimal(1) + taxRate / Decimal(100))).Rounded(decimals);
        s.vat = amount - s.net;
    } else if (!taxValue.IsZero()) {
        s.vat = (amount * taxConstant).Rounded(decimals);
        s.net = amount - s.vat;
    } else {
        s.net = amount.Rounded(decimals);
    }
    return s;
}

} // namespace qiro::parts
