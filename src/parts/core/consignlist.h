#pragma once
// The consignment settlement vouchers (move type 15) and the lines of one settlement:
// the query texts with every filter value a named parameter.

#include "parts/core/partssql.h"
#include "parts/core/receivedvouchers.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace qiro::parts {

struct TConsignListFilter
{
    // A chosen buyer; else a typed text is a prefix of the buyer's name.
    int customerId = 0;
    QString customerText;
    TVoucherNumberRange numbers;
    QDate dateFrom, dateTo;
    // Vouchers whose every move is certified in full, and those with a move that is not;
    // both (or neither) is no condition.
    bool assigned = true, notAssigned = true;
    int siteId = 0;
};

TPartsSql ConsignListSql(const TConsignListFilter &filter);

// The lines of a settlement grouped by article and certified price, their values rounded
// to the price decimals.
TPartsSql ConsignReportSql(int voucherId, int languageId, int priceDecimals);

} // namespace qiro::parts
