#pragma once
// The delivery notes other sites sent to the own site and not yet fully taken in: the
// query over the sending voucher `v` and its moves `s`, every filter value a named
// parameter.

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace qiro::parts {

// A voucher-number range as split from the two typed numbers.
struct TVoucherNumberRange
{
    QString prefixFrom, prefixTo;
    int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
};

// The range's conditions on the three columns (joined with " and "; empty: none), their
// values put into params under base + "prefix1" and so on: a prefix equal to the from
// prefix when both are equal or the to prefix is empty, else between the two (an empty
// bound left out); a year or serial equal when both bounds are equal, else between them,
// a bound of 0 left out.
QString BoundRangeConditions(const TVoucherNumberRange &range, const QString &prefixColumn,
                             const QString &yearColumn, const QString &serialColumn, const QString &base,
                             QVariantMap &params);

struct TReceivedNotesFilter
{
    int siteId = 0, carrierId = 0;
    TVoucherNumberRange numbers;
    QDate dateFrom, dateTo;
};

struct TReceivedNotesQuery
{
    QString sql;
    // Every parameter the text names, with its value.
    QVariantMap params;
};

// The own site, the session brand and whether the system runs several sites come with
// the filter's values.
TReceivedNotesQuery ReceivedNotesSql(const TReceivedNotesFilter &filter, int ownSiteId, int brandId,
                                     bool multiSite);

} // namespace qiro::parts
