/*
 * Builds the criteria documents of the cash queries and decides whether a document may be
 * reversed. Both builders run through one shared routine whose flag switches the few keys that
 * differ. For a reversal, CheckCashStorno comes first, CashStornoNeedsBalance then tells whether
 * money leaves the desk, and CashStornoBalanceLine compares the amount with the balance.
 */
#include "finance/core/cashquerydocs.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"

#include <QStringList>

namespace {

// What the two queries share, in the order the server reads them.
void PutCommon(QVariant &doc, const TCashQueryCriteria &c, bool itemQuery)
{
    JsonPut(doc, QStringLiteral("in_out"), c.inOut);
    JsonPut(doc, QStringLiteral("date_from"), c.dateFrom);
    JsonPut(doc, QStringLiteral("date_to"), c.dateTo);
    if (!itemQuery) {
        // A number searched without dates looks in the working year only.
        const bool noNumber = c.documentNumber.isEmpty() && c.invoiceNumber.isEmpty();
        const bool dated = !c.dateFrom.isEmpty() || !c.dateTo.isEmpty();
        // The year goes out as 0 unless a document or invoice number is given with both dates
        // empty. Number "15" without dates sends workingYear; adding just one of the two dates
        // sends 0.
        JsonPut(doc, QStringLiteral("pyear"), dated || noNumber ? 0 : c.workingYear);
    }
    JsonPut(doc, QStringLiteral("ShortDateFormat"), c.shortDateFormat);
    JsonPut(doc, QStringLiteral("document_number"), c.documentNumber);
    // Choice 2 sets no restriction, so the key is left out altogether. The item query does not
    // carry it either.
    if (!itemQuery && c.manualDocument != 2)
        JsonPut(doc, QStringLiteral("manually_recorded_document"),
                c.manualDocument == 0 ? QStringLiteral("Y") : QStringLiteral("N"));
    JsonPut(doc, QStringLiteral("memo"), c.memo);
    JsonPut(doc, QStringLiteral("customer_id"), c.customerId);
    JsonPut(doc, QStringLiteral("inv_number"), c.invoiceNumber);
    JsonPut(doc, QStringLiteral("value_from"), c.valueFrom.ToDouble());
    JsonPut(doc, QStringLiteral("value_to"), c.valueTo.ToDouble());
    JsonPut(doc, QStringLiteral("cash_desk_id"), c.cashDeskId);
    // The site choice counts only while no desk is chosen.
    if (c.cashDeskId == 0)
        JsonPut(doc, QStringLiteral("all_site"), c.siteCondition);
    JsonPut(doc, QStringLiteral("project_id"), c.projectId);
    QStringList ids;
    for (int id : c.pretenceIds)
        ids << QString::number(id);
    JsonPut(doc, QStringLiteral("pretence_ids"), ids.join(u','));
    if (itemQuery)
        JsonPut(doc, QStringLiteral("deposit"), c.deposit ? QStringLiteral("y") : QString());
    JsonPut(doc, QStringLiteral("manual_rate"), c.manualRate ? QStringLiteral("y") : QString());
}

} // namespace

QVariant BuildCashHeadQuery(const TCashQueryCriteria &c)
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("in_str"), c.inStr);
    JsonPut(doc, QStringLiteral("out_str"), c.outStr);
    JsonPut(doc, QStringLiteral("stornostr"), c.stornoStr);
    JsonPut(doc, QStringLiteral("stornozottstr"), c.stornozottStr);
    // The flag false adds the year and the manual-document choice and leaves out the deposit key.
    PutCommon(doc, c, false);
    return doc;
}

QVariant BuildCashItemQuery(const TCashQueryCriteria &c)
{
    QVariant doc;
    JsonNewObject(doc);
    PutCommon(doc, c, true);
    return doc;
}

TCashStornoRefusal CheckCashStorno(const TCashStornoRow &row, bool receiptMerge)
{
    // The first matching check decides, so a reversed document that is also an advance gets
    // 1005389. Either field being filled is enough.
    if (!row.storno.isEmpty() || !row.originalDocumentGuid.isEmpty())
        return {1005389, false};
    if (row.dep != 0)
        return {1005784, false};
    // With receiptMerge off, a row tied to an invoice passes here and can still be stopped by the
    // next check.
    if (receiptMerge && row.invId != 0)
        return {2001779, true};
    if (row.wkfId != 0)
        return {1003574, true};
    return {};
}

bool CashStornoNeedsBalance(const TCashStornoRow &row)
{
    return row.inOut == 1;
}

qiro::Decimal CashStornoAmount(const TCashStornoRow &row, int homeCurrencyId)
{
    // The choice follows the row's own currency, so a balance compared with this amount must be in
    // that currency too.
    return row.currencyId == homeCurrencyId ? row.amount : row.amountCurr;
}

// The direction of the row is not looked at here, so the line makes sense only for rows where
// CashStornoNeedsBalance is true.
QString CashStornoBalanceLine(const TCashStornoRow &row, int homeCurrencyId, bool homeWithoutDecimals,
                              const QString &deskName, const qiro::Decimal &balance)
{
    const qiro::Decimal amount = CashStornoAmount(row, homeCurrencyId);
    // An amount equal to the balance passes: 500 out of 500 empties the desk and gives no refusal.
    if (amount <= balance)
        return QString();
    // Whole numbers need both conditions; a foreign currency row shows two decimals even when the
    // home currency has none.
    const QString format = row.currencyId == homeCurrencyId && homeWithoutDecimals
                               ? QStringLiteral(",##0;-,##0")
                               : QStringLiteral(",##0.00;-,##0.00");
    return GetLangText(1005397, QStringLiteral("Nincs elég pénz a pénztárban!")) + u' ' +
           GetLangText(1005126, QStringLiteral("Pénztár")) + QStringLiteral(": ") + deskName + u' ' +
           GetLangText(1005216, QStringLiteral("egyenlege")) + u' ' +
           FormatNumberText(format, balance.ToDouble()) + u' ' +
           GetLangText(1006206, QStringLiteral("Stornózandó összeg")) + QStringLiteral(": ") +
           FormatNumberText(format, amount.ToDouble());
}
