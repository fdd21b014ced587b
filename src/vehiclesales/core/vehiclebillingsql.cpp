/*
 * Builds the vehicle_billing search by gathering the filters in one TSearchConditions and copying
 * its conditions, values and description into the query, and looks up the text of a document type
 * code.
 */
#include "vehiclesales/core/vehiclebillingsql.h"

namespace qiro::vhcbilling {

vhcclaim::TVhcClaimQuery VehicleBillingSearch(const TVehicleBillingCriteria &c)
{
    TSearchConditions sql;
    sql.text(c.invoiceNumber, QStringLiteral("vb.InvoiceNumber"), true);
    sql.text(c.orderNumber, QStringLiteral("vb.DealerOrderNumber"), true);
    sql.text(c.vin, QStringLiteral("vb.VehicleIdentificationNum"), true);
    sql.dates(c.invoiceDate, QStringLiteral("vb.InvoiceDate"));
    vhcclaim::TVhcClaimQuery q;
    // The condition that is always true gives WHERE a first term, so the statement stays valid
    // when no filter is filled.
    q.sql = QStringLiteral("SELECT vb.* FROM vehicle_billing vb WHERE null is null%1").arg(sql.where);
    q.params = sql.params;
    q.description = sql.description;
    return q;
}

QString VehicleBillingTypeText(const QString &code)
{
    // The document name codes of the invoice messages; fixed texts of the manufacturer.
    static const QPair<const char *, const char *> types[] = {{"380", "Vehicle invoice"},
                                                               {"381", "Vehicle credit note"},
                                                               {"384", "Corrected invoice"},
                                                               {"325", "Consignment invoice or pre-billing"}};
    const QString trimmed = code.trimmed();
    // The match is exact after trimming: " 381 " gives "Vehicle credit note", "38" nothing.
    for (const auto &[key, text] : types)
        if (trimmed == QLatin1String(key))
            return QString::fromLatin1(text);
    return QString();
}

} // namespace qiro::vhcbilling
