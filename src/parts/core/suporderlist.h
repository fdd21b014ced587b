#pragma once
// The search of the supplier order list as a statement and its named parameters: the item
// view (one row per order line), the voucher view (one row per order) and the grouped
// views (sums per part, by supplier, deadline or part alone). Every typed value travels
// as a parameter; only the fixed pieces of this builder make up the statement.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::parts {

// The views of "Group by".
enum TSupOrderView
{
    sovVoucher = 0,
    sovSupplierPart = 1,
    sovPartSupplier = 2,
    sovPartDeadline = 3,
    sovPart = 4
};

// One end of an order number split into its parts (an empty prefix: no bound).
struct TVoucherNumberBound
{
    QString prefix;
    int year = 0, serial = 0;
};

struct TSupOrderListFilter
{
    bool byItems = true;
    int view = sovVoucher;
    int ownSiteId = 0;
    // The own site is a sub-site whose orders its main site places (billing data shared):
    // the item and grouped views show the main site's orders too.
    bool withSprintMainSite = false;
    QList<int> orderTypes, states;
    TVoucherNumberBound numberFrom, numberTo;
    QString ownNumberFrom, ownNumberTo;
    // 0 none; a supplier id; otherwise the supplier text as a name prefix.
    int supplierId = 0;
    QString supplierText;
    // The session language's linguistic sort the supplier name is upper-cased under (empty:
    // binary).
    QString nlsSort;
    int supplyingSiteId = 0, artGroupId = 0;
    // 0 none, -1 only lines without a part, else the part.
    int articleId = 0;
    QString articleText;
    bool searchByPart = false, lateOnly = false, excludeSuspended = false, onlyWithoutArticle = false;
    QDate creFrom, creTo, supplyFrom, supplyTo, completeFrom, completeTo, sendFrom, sendTo;
    QString projectGuid;
    // Item and voucher views: lines ordered for a repair order whose vehicle's registration
    // number ends so, or of that number.
    QString regNumber;
    TVoucherNumberBound repairNumber;
    // The checked makes (none: no condition): the order's prefix, and outside the voucher view
    // without a group or part the part's group, belong to one of them.
    QList<int> brands;
    // Item view: the statistic code of this type as a column.
    int statCodeType = 0;
    // Item view: the installation keeps projects, so the line's project is a column.
    bool projectColumn = false;
};

struct TSupOrderListQuery
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
    // The view actually searched (a supplier text turns the deadline views into part + supplier).
    int view = sovVoucher;
    // The head table leads the statement's table list (grouped views without a head filter).
    bool headFirst = false;
    // The grid columns of the view, in order.
    QStringList columns;
};

TSupOrderListQuery BuildSupOrderListQuery(const TSupOrderListFilter &filter);

// The order states of the seven state boxes (10, 20, 30, 40, 70, 80, 90) that the bits
// 0 to 6 check.
QList<int> SupOrderStatesOfBits(int bits);
// The numbers of a caller's order type list ("6,7,8,14"; any non-digit separates);
// numbers the known list lacks come back in unknown.
QList<int> ParseSupOrderTypeList(const QString &text, const QList<int> &known, QList<int> *unknown);

} // namespace qiro::parts
