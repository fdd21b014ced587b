#pragma once
// The list of supplier tenders: which data set, columns, grouping and ordering a view asks
// for, and the filter text over the tender head `h`, its lines `b`, the article `a` and the
// supplier `c`. Typed values reach the server only as the parameters named here.

#include <QList>
#include <QString>

namespace qiro::parts {

enum TSupTenderOrder
{
    stoVoucher = 0,
    stoBuyerPart = 1,
    stoPartBuyer = 2
};

enum TSupTenderSet
{
    stsHeads,
    stsLines,
    stsSums
};

struct TSupTenderListFilter
{
    bool byItems = false;
    int order = stoVoucher;
    // A chosen supplier wins over the typed beginning of a name.
    int supplierId = 0;
    QString supplierText;
    // Lines and sums only: a chosen article, else a group, else the typed number pattern.
    int articleId = 0, artGroupId = 0;
    QString articlePattern;
    bool anywhere = false;
    // The tender-number range conditions, already built; empty: none.
    QString rangeCondition;
    QList<int> brandIds;
};

struct TSupTenderListQuery
{
    TSupTenderSet set = stsHeads;
    QString sql;
    // Indexes into SupTenderColumns(), in grid order.
    QList<int> columns;
};

struct TSupTenderColumn
{
    const char *field, *caption;
};
// 0 part number, 1 description, 2 customer, 3 quantity, 4 unit, 5 number, 6 date.
const QList<TSupTenderColumn> &SupTenderColumns();

// The LIKE pattern of a typed part number: "*" and "?" as the server's wildcards, a
// leading wildcard when it may stand anywhere, a trailing one unless it ends with one.
QString SupTenderArticleLike(const QString &typed, bool anywhere);

// Parameters: :langid for lines and sums; :pcus, or :pcusname with the sort name :psort;
// :part, :pgroup or :partnumber;
// :pbrand1..n for the brands.
TSupTenderListQuery SupTenderListSql(const TSupTenderListFilter &filter);

} // namespace qiro::parts
