/*
 * Proposes the amounts and date for settling one account item against another, builds the
 * settlement's JSON document, and works out the amount and side of a transfer. The functions keep
 * no state and work only from their arguments.
 */
#include "finance/core/settlementrules.h"

#include "base/jsondoc.h"

namespace {

qiro::Decimal srAbs(const qiro::Decimal &d)
{
    return d < qiro::Decimal() ? qiro::Decimal() - d : d;
}

} // namespace

TSettlementProposal ProposeSettlement(const TSettlementAmounts &a)
{
    TSettlementProposal p;
    const qiro::Decimal zero;
    const qiro::Decimal A = a.itemAmount, Ac = a.itemAmountCurr, K = a.rowAmount, Kc = a.rowAmountCurr;
    // A typed amount stands as it is. Otherwise the smaller size counts: -500 against 300 proposes
    // 300.
    p.amount = a.amountTyped ? a.amount : (srAbs(A) > srAbs(K) ? srAbs(K) : srAbs(A));
    if (a.rowCurrency == a.itemCurrency) {
        // Both are divisors below; if either is zero, amountCurr keeps its initial value.
        p.amountCurr = srAbs(Ac) > srAbs(Kc) ? srAbs(Kc) : srAbs(Ac);
    } else if (A != zero && K != zero) {
        // The row's amount at the item's own rate: a row of 400 against an item of 1000 worth 2.5
        // gives 1.
        const qiro::Decimal P = srAbs(K) * Ac / A;
        if (srAbs(Ac) > srAbs(P))
            p.amountCurr = a.itemCurrency != a.homeCurrency ? P : srAbs(K) * srAbs(Kc) / srAbs(K);
        else
            p.amountCurr = a.shownCurrency == a.itemCurrency ? srAbs(A) * Ac / A : srAbs(A) * srAbs(Kc) / K;
    }
    return p;
}

QDate ProposeCompensationDate(const QDate &itemDate, const QDate &rowDate, const QDate &closeFull)
{
    QDate d = itemDate.isValid() && (!rowDate.isValid() || itemDate > rowDate) ? itemDate : rowDate;
    // The day of closeFull itself is not available: with 31 March, a date of 10 March moves to 1
    // April.
    if (closeFull.isValid() && (!d.isValid() || closeFull >= d))
        d = closeFull.addDays(1);
    return d;
}

bool SettlementSendsCurrencyAmount(const TSettlementWrite &w)
{
    return (!w.rowCurrency.isEmpty() && w.rowCurrency != w.homeCurrency && w.itemCurrency == w.shownCurrency) ||
           (!w.shownCurrency.isEmpty() && w.shownCurrency != w.itemCurrency);
}

QVariant BuildSettlementDocument(const TSettlementWrite &w)
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pcomm"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("pamount"), w.amount.ToDouble());
    JsonPut(doc, QStringLiteral("pamount_curr"),
            (SettlementSendsCurrencyAmount(w) ? w.amountCurr : w.amount).ToDouble());
    JsonPut(doc, QStringLiteral("pmemo"), QString());
    JsonPut(doc, QStringLiteral("pmay_compensate"), w.mayCompensate ? 1 : 0);
    // Without a valid date the key is left out, not sent empty.
    if (w.compensationDate.isValid())
        JsonPut(doc, QStringLiteral("pcompensate_date"), w.compensationDate.toString(QStringLiteral("yyyy.MM.dd")));
    JsonPut(doc, QStringLiteral("pacc_guid_1"), w.itemGuid);
    JsonPut(doc, QStringLiteral("pacc_guid_2"), w.rowGuid);
    JsonPut(doc, QStringLiteral("pref_document_curr_iso_code"),
            !w.rowCurrency.isEmpty() && w.rowCurrency != w.itemCurrency ? w.itemCurrency : QString());
    JsonPut(doc, QStringLiteral("pref_document_amount"), w.amountCurr.ToDouble());
    return doc;
}

qiro::Decimal SettledCurrencyAmount(const qiro::Decimal &amount, const qiro::Decimal &rowAmount,
                                    const qiro::Decimal &rowAmountCurr, const qiro::Decimal &current)
{
    // The same share of the currency amount: 50 of a row of 200 worth 8 gives 2. A zero row amount
    // cannot be divided by, so the current value stays.
    return rowAmount == qiro::Decimal() ? current : amount / rowAmount * rowAmountCurr;
}

// The sign entered is ignored and the item's sign is used. For an item of -100, entering 30 gives
// -30, and entering 150 gives -100 with capped set. A null capped is allowed.
qiro::Decimal TransferAmount(const qiro::Decimal &itemAmount, const qiro::Decimal &entered, bool *capped)
{
    const qiro::Decimal size = srAbs(entered), itemSize = srAbs(itemAmount);
    if (capped)
        *capped = size > itemSize;
    if (size > itemSize)
        return itemAmount;
    return itemAmount < qiro::Decimal() ? qiro::Decimal() - size : size;
}

// The first amount that is not zero decides, in this order. The document kind matters only for the
// last two.
TTransferSide TransferSideOf(const qiro::Decimal &cusDebit, const qiro::Decimal &supCredit,
                             const qiro::Decimal &supDebit, const qiro::Decimal &cusCredit, int documentKind)
{
    const qiro::Decimal zero;
    if (cusDebit != zero)
        return {1, 2};
    if (supCredit != zero)
        return {-1, 2};
    if (supDebit != zero)
        return {documentKind == 1 ? -1 : 1, 1};
    if (cusCredit != zero)
        return {documentKind == 1 ? 1 : -1, 1};
    return {};
}
