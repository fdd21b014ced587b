#pragma once
// The order proposal's rules that need no window: the order types it works on, the lock
// that keeps one user per type, make and site, the price type of a new or changed item,
// the colour of a row, the order types a "Create orders" may choose from, the chunks of
// item and supplier ids sent together, and the query of the proposal's items with every
// filter bound as a parameter.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qiro::parts {

// The order types a proposal is made for, in number order.
const QList<int> &ProposalOrderTypes();
// The right of an order type is checked as that of another (16 and 17 as 7).
int ProposalRightOrderType(int orderType);

// "t:<type>b:<brand>s:<site>" of ORDER_TYPE_LOCK.
QString ProposalLockKey(int orderType, int brandId, int siteId);

// What the buttons of a chosen type show.
struct TProposalTypeButtons
{
    bool newShown = false, newEnabled = false, storeShown = false, modeShown = false;
    // Search generates (CREATE_SUPPLIER_ORDERS or GENERATE_MIN_MAX_ORDER).
    bool loadsAtOnce = false, listsAtOnce = false;
};
TProposalTypeButtons ProposalTypeButtons(int orderType);

enum class TProposalGeneration
{
    None,
    FromDemand, // CREATE_SUPPLIER_ORDERS
    MinMax      // GENERATE_MIN_MAX_ORDER
};
TProposalGeneration ProposalGeneration(int orderType);

// The price type of GetSupplierPrice for a new item and for a changed one, by the system
// parameter supplier_price.
int ProposalNewItemPriceType(int supplierPrice, int orderType);
int ProposalModifyPriceType(int supplierPrice, int orderType);

// A quantity that is not a whole number of the minimum order quantity (style 151).
bool ProposalQuantityOffPackage(double quantity, double minimumOrderQuantity);

// The kinds of the rows chosen for "Create orders".
struct TProposalRowKinds
{
    int withSupplier = 0, siteOnly = 0, neither = 0;
};
// The order types whose prefixes are offered, the proposal's type first, each once.
QList<int> ProposalPrefixOrderTypes(int proposalType, const TProposalRowKinds &kinds, int systemType);
bool IsSiteOrderType(int orderType);

// One item and the supplier or site it goes to.
struct TProposalAssignment
{
    int itemId = 0, targetId = 0;
};
// The two comma lists of each call, cut together so that an item keeps its target and each
// list stays below the limit.
QList<QPair<QString, QString>> ChunkProposalAssignments(const QList<TProposalAssignment> &pairs,
                                                         int limit = 2000);
// Ids as comma lists each below the limit.
QStringList ChunkIdList(const QList<int> &ids, int limit = 2000);

// The proposal's filters.
struct TProposalFilter
{
    int ownSiteId = 0;
    // 0: every type above 5.
    int orderType = 0;
    int supplierId = 0, supplyingSiteId = 0, articleId = 0, artGroupId = 0;
    // Above 0 when the main window shows a make.
    int brandId = 0;
    bool empty = false;
    // The open-order figures take the order type (IMS_not_reserve).
    bool openByType = false;
    bool hospice = false;
    // freesum_othersite_at_order_proposal: 2 sets the first flag, 1 the second.
    int otherSiteSum = 0;
    // The sites of the per-site columns (order_proposal_other_site_q_by_site): id and code.
    QList<QPair<int, QString>> otherSites;
};
struct TProposalQuery
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
    // The per-site column names in site order.
    QStringList otherSiteColumns;
};
TProposalQuery BuildProposalQuery(const TProposalFilter &f);
// The column of a per-site stock figure: "othersite_" and the site code, or the site id
// where the code is not a plain name.
QString ProposalOtherSiteColumn(int siteId, const QString &code);

} // namespace qiro::parts
