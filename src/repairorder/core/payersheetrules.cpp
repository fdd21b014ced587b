/*
 * Decides a payer sheet's draft customer, memo note, totals, row styles, buttons and deadline from
 * plain values. The functions keep no state and do not call each other; they share the sheet's
 * kind number and the item and menu types, so a new kind has to be considered in each function
 * that branches on it.
 */
#include "repairorder/core/payersheetrules.h"

#include "invoicing/core/pricecheckstyle.h"

#include "base/decimal.h"

#include <QRegularExpression>

namespace qiro::repairorder {

// The first rule that fits wins, so reversal mode goes before the warranty customer. A named
// customer of 0 still counts as named, and only the reversal branch hands back a version.
TDraftCustomer DraftCustomer(const TDraftCustomerInputs &in)
{
    if (in.explicitCustomer >= 0)
        return {in.explicitCustomer, 0};
    if (in.reversalMode)
        return {in.reversalCustomer, in.reversalCustomerVersion};
    if (in.skCz && in.kind == 2 && in.warrantyCustomer > 0)
        return {in.warrantyCustomer, 0};
    return {in.payer, 0};
}

QString ApplyVatDateMemo(const QString &memo, const QString &label, const QDate &performDate,
                         const QDate &vatDate, const QString &dateFormat)
{
    if (label.isEmpty())
        return memo;
    // An earlier note: the label, a colon, a blank, a date and a blank, at the start.
    const QRegularExpression earlier(QStringLiteral("^") + QRegularExpression::escape(label) +
                                     QStringLiteral(": [0-9][0-9./-]*[0-9.] "));
    // The old note goes first, so repeated calls never stack notes. With label "VAT", "VAT:
    // 2024.01.05. text" becomes "VAT: 2024.01.09. text". The date format must yield only digits,
    // dots, slashes and dashes, or the next call will not recognise the note.
    QString rest = memo;
    rest.remove(earlier);
    if (!performDate.isValid() || !vatDate.isValid() || performDate == vatDate)
        return rest;
    return label + QStringLiteral(": ") + vatDate.toString(dateFormat) + u' ' + rest;
}

QList<int> PayerSheetStyleIds(int kind)
{
    switch (kind) {
    case 1:
    case 2:
    case 4:
        return {25, 67, 70, 73, 133, 136};
    case 11:
        return {25, 67, 70, 73, 133, 136, 148};
    default:
        return {148, 133, 136};
    }
}

} // namespace qiro::repairorder

namespace qiro::repairorder {

TSheetTotals SheetTotals(const QList<TSheetItem> &items, bool countHours)
{
    // Sums run in Decimal and are converted once at the end; the grand total adds the Decimal
    // sums, not the converted ones.
    Decimal net[3], gross[3], hours, fees, subcontract;
    int billable = 0;
    for (const TSheetItem &i : items) {
        const Decimal n = Decimal::FromDouble(i.net), g = Decimal::FromDouble(i.gross);
        if (i.itemType != 8)
            ++billable;
        // Fees and subcontracted work are counted beside the three slots, so an item can appear in
        // both.
        if (i.menuType == 100)
            fees += n;
        if (i.witypeId == 4)
            subcontract += n;
        // Slots are 0 part, 1 labour, 2 other. A witypeId of 4 with lstHide "L" counts as labour,
        // and without "P" or "L" as other. A menu type 100 item that fits neither of the first two
        // slots stays out of the sums and shows only in the fees.
        int slot = -1;
        if (i.witypeId == 1 || (i.witypeId == 4 && i.lstHide == u"P"))
            slot = 0;
        else if (i.witypeId == 2 || (i.witypeId == 4 && i.lstHide == u"L"))
            slot = 1;
        else if (i.itemType != 8 && i.itemType != 20 && i.menuType != 100)
            slot = 2;
        if (slot < 0)
            continue;
        net[slot] += n;
        gross[slot] += g;
        if (slot == 1 && countHours)
            hours += Decimal::FromDouble(i.quantity);
    }
    TSheetTotals t;
    for (int s = 0; s < 3; ++s) {
        t.net[s] = net[s].ToDouble();
        t.gross[s] = gross[s].ToDouble();
    }
    t.net[3] = (net[0] + net[1] + net[2]).ToDouble();
    t.gross[3] = (gross[0] + gross[1] + gross[2]).ToDouble();
    t.hours = hours.ToDouble();
    t.fees = fees.ToDouble();
    t.subcontract = subcontract.ToDouble();
    t.billableItems = billable;
    return t;
}

// A non-zero prefix setting decides alone and the customer's check is ignored: 30 days against 14
// are refused with 14 handed back. A refusal by the customer's check has text id 0, so callers
// must test accepted, not the id.
TDeadlineVerdict VerifyDeadline(int days, int prefixPayTypeSetting, int prefixDeadline, int customerDeadline,
                                bool customerCheckPasses)
{
    if (prefixPayTypeSetting != 0) {
        if (days > prefixDeadline)
            return {false, prefixDeadline, 1012984};
        return {true, days, 0};
    }
    if (!customerCheckPasses)
        return {false, customerDeadline, 0};
    return {true, days, 0};
}

// The zero-price test comes before the verification and needs both prices at 0. For text lines,
// menu type 7 gives 136 on kind 4 but 0 on the others.
int PayerSheetRowStyle(int kind, const TSheetRowFacts &row, bool prefixChecksZeroPrice)
{
    const bool priced = kind == 1 || kind == 4 || kind == 2 || kind == 11;
    if (row.itemType == 1) {
        if (priced && prefixChecksZeroPrice && row.price == 0 && row.fixedPrice == 0)
            return 148;
        // The warranty customer's sheet marks only the parts the price check refused.
        if (priced || (kind == 10 && row.verify == -1))
            return qiro::invoicing::PriceCheckStyle(row.verify);
        return 0;
    }
    if (row.itemType == 8) {
        if (row.menuType == 1 || row.menuType == 2)
            return 133;
        if ((row.menuType >= 3 && row.menuType <= 5) || (kind == 4 && row.menuType > 2))
            return 136;
    }
    return 0;
}

TSheetRowButtons SheetRowButtons(int kind, const TSheetRowKeys &row, bool invoicingAllowed, bool reversalMode)
{
    TSheetRowButtons b;
    if (!invoicingAllowed || row.tempId <= 0)
        return b;
    if (kind == 1 || kind == 4 || kind == 10) {
        b.modify = !row.fromInvoice && !(row.itemType == 8 && row.menuType > 0);
        // In reversal mode a row must be modifiable and of an origin other than 1, 2 and 6;
        // otherwise only a menu type above 0 allows deletion.
        b.remove = reversalMode ? b.modify && row.originId != 1 && row.originId != 2 && row.originId != 6
                                : row.menuType > 0;
        return b;
    }
    b.remove = row.menuType > 0;
    return b;
}

} // namespace qiro::repairorder
