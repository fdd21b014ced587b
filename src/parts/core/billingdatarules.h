#pragma once
// The rules of the billing-data window that need no widget: the search document the
// server filters by, the sort order of the list, which rows a choice may take, how the
// chosen rows' numbers are listed, and how a row stands out.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::parts {

struct TBillingDataFilters
{
    QString shortDateFormat;
    QString partNumber, invoiceNumber, shipmentNote, orderReference;
    // The import-from date as the edit shows it; empty when not set.
    QString importFrom;
    bool deletedToo = false, anomaliesOnly = false, notReceived = false;
    // The system flag that lets a site see its main site's rows.
    bool mainSiteRows = false;
    int brandId = 0;
};

// The named-value document of stock.get_billing_data.
QVariant BillingDataSearchDocument(const TBillingDataFilters &filters);

// The fields the list is sorted by: the shipment note when that filter is given, else
// the order reference when given, else the invoice number; then the part number.
QStringList BillingDataSortFields(const TBillingDataFilters &filters);

// The shipment codes without an anomaly: only such rows may be chosen.
inline constexpr const char BillingDataCleanShipmentCodes[] = "3,5";
bool BillingDataRowChoosable(int shipmentCode);

// Adds the number to the list unless the list holds it already as a whole entry ("12"
// is added after "312"); blanks around it go, an empty number is not added.
void AddDistinctNumber(QStringList &list, const QString &number);

// The grid style of a row: 37 for a replacement number without a card, else 43 for a
// billed number without a card when such cards may be copied (`manualCards`); 0 for
// none.
int BillingDataRowStyle(const QString &replacement, int replacementId, int articleId, bool manualCards);

// Whether the card copy may run on a row: the billed number has no card, the
// replacement has one.
bool BillingDataCardCopyAllowed(const QString &replacement, int replacementId, int articleId);

} // namespace qiro::parts
