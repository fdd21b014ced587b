#pragma once
// The lost sales analysis without its window: the grouped query built from the chosen
// dimensions (in their display order) and values, its named parameters and the grid
// columns it yields; the rules that keep at least one value ticked; and when a row may
// be reclassified. The replaced lines of the query come only from the fixed table of
// dimensions here; typed text and dates are bound, chosen keys are integers.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace qiro::parts {

// Positions in the dimension list (language list text 1012314).
enum TLostSaleDimension
{
    lsdArticle = 0,
    lsdDate = 1,
    lsdType = 2,
    lsdUser = 3,
    lsdFreeStock = 4,
    lsdFile = 5,
    lsdCount = 6
};

struct TLostSalesCriteria
{
    int articleId = 0;
    int artGroupId = 0;
    QString articleText;
    QString sortName;
    // The ticked makes; they narrow the article groups only without article and group.
    QList<int> brandIds;
    QDate from, to;
    QList<int> userIds, typeIds;
    bool byItems = true, quantity = true, searchCount = false;
    QList<int> dimensions;
};

struct TLostSalesColumn
{
    QString field;
    int width = 0;
    int textId = 0;
    const char *caption = "";
};

struct TLostSalesQuery
{
    QStringList lines;
    QVariantMap params;
    QList<TLostSalesColumn> columns;
    // The rows carry the lost sale's id and its kind (what reclassifying needs).
    bool hasId = false, hasType = false;
};

// The query as kept: twelve lines, 1, 2, 5, 6, 8, 9 and 10 replaced at each search.
QStringList LostSalesTemplate();
TLostSalesQuery BuildLostSalesQuery(const TLostSalesCriteria &criteria);
// The six dimension names when the language list holds fewer.
QStringList LostSalesDimensionNames();

struct TLostSalesValues
{
    bool byItems = true, quantity = true, searchCount = false;
};
enum TLostSalesValueBox
{
    lsvByItems,
    lsvQuantity,
    lsvSearchCount
};
// The boxes after the user set `box` as it now stands in `values`.
TLostSalesValues ApplyLostSalesValueRule(TLostSalesValues values, TLostSalesValueBox box);

// Only single rows of the provisional kinds 3 and 7 are reclassified.
bool CanReclassifyLostSale(const TLostSalesQuery &query, qint64 id, int typeId);
// The statement block that makes the row an ordinary lost sale of one piece, now, by the
// current user (bound parameter "id").
QString LostSaleReclassifySql();

} // namespace qiro::parts
