#pragma once
// The article movement query without its window: the kept statement with its marker
// lines ("--wa", "--fromstr", "--wh1", "--wb", "--wherestr", "--fulls1", "--fulls2",
// "--fullw1", "--fullw2", "--lastsale") filled from the criteria, and its named
// parameters. Chosen keys are bound one parameter each; the customer-type condition
// that get_sale_sum takes as text is built from integer keys alone.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::parts {

struct TArtMovementCriteria
{
    // -1 (no choice) counts as the full layout.
    int layout = 1;
    QList<int> artGroupIds, customerTypeIds;
    // 0: no brand (or the brand box is hidden).
    int brandId = 0;
    QString brandName;
    bool factoryOnly = true;
    int siteId = 0;
    int languageId = 1;
    QVariant supplierId;
    int currencyId = 0, currencyDecimals = 2, priceType = 0;
    // The day the window was made: the months and years are counted back from it.
    QDate today;
};

enum TArtMovementLayout
{
    amlSimple = 0,
    amlFull = 1
};

// The statement as kept, one line a list entry, its markers on lines of their own.
QStringList ArtMovementSqlTemplate();

// The customer-type condition of get_sale_sum: " = 5" for one type, " in(5,7)" for
// several, empty for none.
QString ArtMovementCustomerTypeCondition(const QList<int> &ids);

// The first and the last moment of s0 … s11 (index 0 … 11) and of sy0, sy1 (12, 13).
QPair<QDateTime, QDateTime> ArtMovementPeriod(const QDate &today, int index);

struct TArtMovementQuery
{
    QStringList sql;
    QList<QPair<QString, QVariant>> params;
};

TArtMovementQuery BuildArtMovementQuery(const QStringList &kept, const TArtMovementCriteria &criteria);

// The fields the simple layout does not show.
QStringList ArtMovementFullOnlyFields();

} // namespace qiro::parts
