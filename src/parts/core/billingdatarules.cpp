/*
 * Turns the typed filters into the server's search document and the matching sort fields, and
 * judges single rows by their codes and ids. The functions hold no state between calls; in them an
 * id of 0 stands for a missing card.
 */
#include "parts/core/billingdatarules.h"

#include "base/jsondoc.h"

namespace qiro::parts {

QVariant BillingDataSearchDocument(const TBillingDataFilters &f)
{
    QVariant doc;
    JsonNewObject(doc);
    const auto put = [&doc](const char *key, const QVariant &value) { JsonPut(doc, QString::fromLatin1(key), value); };
    const auto putText = [&put](const char *key, const QString &value) {
        // A text filter that is blank after trimming leaves its key out of the document, whereas
        // put() writes its key even with an empty value.
        if (!value.trimmed().isEmpty())
            put(key, value.trimmed());
    };
    const QString yes = QStringLiteral("y");
    put("ShortDateFormat", f.shortDateFormat);
    put("cbx_deleted_too", f.deletedToo ? yes : QString());
    putText("e_finiscode", f.partNumber);
    putText("e_invoicenumber", f.invoiceNumber);
    putText("e_shipmentnote", f.shipmentNote);
    putText("e_orderref", f.orderReference);
    putText("de_importfrom", f.importFrom);
    put("no_billing_data_anomalies", QString::fromLatin1(BillingDataCleanShipmentCodes));
    put("cb_anomalies", f.anomaliesOnly ? yes : QString());
    if (f.mainSiteRows)
        put("system_flag_value", yes);
    else
        put("sprint_subsite_site_billing_data", QString());
    if (f.notReceived)
        put("cb_not_received", yes);
    put("pbrand_id", f.brandId);
    return doc;
}

QStringList BillingDataSortFields(const TBillingDataFilters &f)
{
    const QString first = !f.shipmentNote.trimmed().isEmpty()     ? QStringLiteral("SHIPMENT_NOTE_NUM")
                          : !f.orderReference.trimmed().isEmpty() ? QStringLiteral("ORDER_REFERENCE_NUM")
                                                                  : QStringLiteral("INVOICE_NUMBER");
    return {first, QStringLiteral("FINISCODE")};
}

bool BillingDataRowChoosable(int shipmentCode)
{
    // These codes repeat BillingDataCleanShipmentCodes, which goes to the server as text; change
    // both together.
    return shipmentCode == 3 || shipmentCode == 5;
}

void AddDistinctNumber(QStringList &list, const QString &number)
{
    const QString n = number.trimmed();
    if (!n.isEmpty() && !list.contains(n))
        list << n;
}

int BillingDataRowStyle(const QString &replacement, int replacementId, int articleId, bool manualCards)
{
    // The replacement test comes first: a row lacking both cards gets 37 even when manualCards is
    // set.
    if (!replacement.trimmed().isEmpty() && replacementId == 0)
        return 37;
    if (manualCards && articleId == 0)
        return 43;
    return 0;
}

bool BillingDataCardCopyAllowed(const QString &replacement, int replacementId, int articleId)
{
    // A row that passes here never has style 37, as that style needs a replacementId of 0.
    return articleId == 0 && !replacement.trimmed().isEmpty() && replacementId > 0;
}

} // namespace qiro::parts
