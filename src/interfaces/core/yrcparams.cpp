/*
 * Flattens search criteria into positional lists and picks the call that saves a news item. An
 * element's index is its only meaning, so adding or dropping one shifts everything behind it.
 * DateToParamText keeps the slot of a missing date filled.
 */
#include "interfaces/core/yrcparams.h"

#include "base/datetext.h"

namespace qiro::interfaces {

QString DateToParamText(const QDate &date)
{
    return date.isValid() ? ShortDateText(date) : QString();
}

QVariantList BorderSearchParams(const TYrcBorderCriteria &c, const QString &shortDateFormat)
{
    QVariantList p{c.customerId};
    // The states take indexes 1 to 8, behind the customer id at 0, in the order of the array.
    for (bool state : c.states)
        p << state;
    // The importer's search takes an eleventh flag that the dealer side never sets.
    p << c.byItems << false;
    // The four dates fill indexes 11 to 14 and the texts 15 to 18, so the list has 19 elements
    // however few criteria are set.
    p << DateToParamText(c.orderFrom) << DateToParamText(c.orderTo) << DateToParamText(c.expectedFrom)
      << DateToParamText(c.expectedTo);
    p << c.orderNumber << c.ownOrderNumber << c.articleNumber << shortDateFormat;
    return p;
}

QVariantList InvoiceSearchParams(const TYrcInvoiceCriteria &c, const QString &shortDateFormat)
{
    return {c.customerId,
            c.invoiceNumber,
            DateToParamText(c.issueFrom),
            DateToParamText(c.issueTo),
            DateToParamText(c.performanceFrom),
            DateToParamText(c.performanceTo),
            DateToParamText(c.dueFrom),
            DateToParamText(c.dueTo),
            c.articleNumber,
            c.settlement,
            shortDateFormat};
}

TYrcCall SaveNewsCall(int newsId, const QString &header, const QString &body)
{
    // Only the update carries the id, as its first parameter, so the header moves from index 0 to
    // 1.
    if (newsId <= 0)
        return {QStringLiteral("connectclient.InsertNewsDatas"), {header, body}};
    return {QStringLiteral("connectclient.UpdateNewsDatas"), {newsId, header, body}};
}

} // namespace qiro::interfaces
