#pragma once
// The received price-list comparison without widgets: the query of the differences with
// a price change by the window's filters (every value a named parameter), and a side's
// price as of a day.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qiro::parts {

struct TCusartCompareFilter
{
    int supplierId = 0;
    QString artNumber, mliCode, marginCode;
    bool priceChange = false, marginChange = false, supersessionChange = false;
};

struct TCusartCompareQuery
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// The condition the change boxes add (empty for none or all three checked).
QString CusartChangeCondition(bool price, bool margin, bool supersession);
TCusartCompareQuery BuildCusartCompareQuery(const TCusartCompareFilter &filter);

// A side's price as of the day: a future price valid from that day or before is the
// price then (no future price, no date); otherwise the recommended price, with the
// future price and its date as stored.
struct TCusartPrice
{
    double price = 0, future = 0;
    QDate validFrom;
};
TCusartPrice CusartPriceAsOf(double recommended, double future, const QDate &validFrom, const QDate &day);

} // namespace qiro::parts
