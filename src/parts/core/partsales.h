#pragma once
// The parts sales reports without their windows: the condition both windows put on each
// of their queries (customer, several partners or customer types; makes; dates), the
// queries of the sales by point of sale (categories, the new-car line, part groups,
// margin groups, the invoices and their items) and of the parts issued on internal
// service vouchers, and the margin figures. Chosen ids are integers; dates, the site and
// the flags are named parameters.

#include "parts/core/partssql.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace qiro::parts {

enum TPartSalesReportKind
{
    psrInvoices,        // parts invoiced, by point of sale
    psrInternalVouchers // parts issued on internal service vouchers
};

struct TPartSalesFilter
{
    TPartSalesReportKind kind = psrInvoices;
    int customerId = 0;
    bool severalPartners = false;
    QList<int> partnerIds;
    QList<int> customerTypeIds;
    QList<int> brandIds;
    QDate from, to;
    // 0: every site.
    int siteId = 0;
    int languageId = 1;
    // The name of the counter-sale category.
    QString counterName;
    bool notPaidReceipts = false, notStoredToo = false;
};

// The condition line ("and …" terms, empty when nothing narrows).
QString PartSalesCondition(const TPartSalesFilter &filter);

enum TPartSalesQuery
{
    psqCategories,
    psqNewCar,
    psqPartGroups,
    psqMarginGroups,
    psqInvoices,
    psqInvoiceItems, // of one invoice: parameter inv_id
    psqVouchers,
    psqVoucherItems // of one voucher: parameter voucher_id
};
TPartsSql PartSalesSql(TPartSalesQuery query, const TPartSalesFilter &filter);

// The margin in per cent of the net value, rounded to two places; null for a net of 0.
QVariant PartSalesMarginPercent(double net, double purchase);

} // namespace qiro::parts
