/*
 * Builds the JSON criteria documents for bank statements and for their items from one criteria
 * struct. Two helpers write the shared key groups, one for item criteria and one for period, bank
 * and serial, and each builder decides which groups go in. A statement guid narrows both queries,
 * but under a different key in each.
 */
#include "finance/core/bankquerydocs.h"

#include "base/jsondoc.h"

#include <QStringList>

namespace {

// An empty list gives an empty text; 3 and 5 give "3,5".
QString BqIds(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

void BqPutItemCriteria(QVariant &doc, const TBankQueryCriteria &c)
{
    JsonPut(doc, QStringLiteral("pretence_ids"), BqIds(c.pretenceIds));
    JsonPut(doc, QStringLiteral("value_from"), c.valueFrom.ToDouble());
    JsonPut(doc, QStringLiteral("value_to"), c.valueTo.ToDouble());
    JsonPut(doc, QStringLiteral("project_id"), c.projectId);
    JsonPut(doc, QStringLiteral("in_out"), c.inOut);
    JsonPut(doc, QStringLiteral("manual_rate"), c.manualRate ? QStringLiteral("y") : QString());
}

void BqPutPeriod(QVariant &doc, const TBankQueryCriteria &c)
{
    JsonPut(doc, QStringLiteral("invoice_number"), c.invoiceNumber);
    JsonPut(doc, QStringLiteral("bank_id"), c.bankId);
    JsonPut(doc, QStringLiteral("bank_serial"), BankSerialText(c.serial, c.serialThreeDigits));
    JsonPut(doc, QStringLiteral("date_from"), c.dateFrom);
    JsonPut(doc, QStringLiteral("date_to"), c.dateTo);
    JsonPut(doc, QStringLiteral("ShortDateFormat"), c.shortDateFormat);
}

} // namespace

QString BankSerialText(const QString &serial, bool threeDigits)
{
    const QString typed = serial.trimmed();
    if (typed.isEmpty() || !threeDigits)
        return typed;
    bool ok = false;
    const qlonglong number = typed.toLongLong(&ok);
    // A serial that is no integer, such as "12a", goes out as typed, since the failed conversion
    // would otherwise send it as "000".
    return ok ? QString::number(number).rightJustified(3, u'0') : typed;
}

QVariant BuildBankHeadQuery(const TBankQueryCriteria &c)
{
    QVariant doc;
    JsonNewObject(doc);
    // The guid alone picks the statement, so this returns before any other criterion can narrow
    // the result; only the date format goes with it.
    if (!c.headGuid.isEmpty()) {
        JsonPut(doc, QStringLiteral("head_guid"), c.headGuid);
        JsonPut(doc, QStringLiteral("ShortDateFormat"), c.shortDateFormat);
        return doc;
    }
    JsonPut(doc, QStringLiteral("not_comptetted"), c.incomplete ? QStringLiteral("y") : QString());
    JsonPut(doc, QStringLiteral("customer_id"), c.customerId);
    if (c.withItems)
        BqPutItemCriteria(doc, c);
    BqPutPeriod(doc, c);
    return doc;
}

QVariant BuildBankItemQuery(const TBankQueryCriteria &c, const QString &headGuid)
{
    QVariant doc;
    JsonNewObject(doc);
    // The item criteria go out here whatever withItems says; that flag matters to the head query
    // alone.
    BqPutItemCriteria(doc, c);
    JsonPut(doc, QStringLiteral("in_str"), c.inStr);
    JsonPut(doc, QStringLiteral("out_str"), c.outStr);
    JsonPut(doc, QStringLiteral("customer_id"), c.customerId);
    // A guid replaces the whole period group, so invoice number, bank, serial and dates are not
    // sent with it.
    if (!headGuid.isEmpty())
        JsonPut(doc, QStringLiteral("pfej"), headGuid);
    else
        BqPutPeriod(doc, c);
    return doc;
}
