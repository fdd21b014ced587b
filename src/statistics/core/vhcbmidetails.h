#pragma once
// The five trees of the vehicle statistics details: every line of the vehicle statistics
// with the query family that lists its documents and the alternative blocks (or, for the
// new-vehicle sales, the buyer and vehicle conditions) that make up the line.

#include <QList>
#include <QString>
#include <QVariantList>

namespace qiro::statistics {

enum class EVhcBmiTree
{
    NewSales,
    UsedSales,
    NewCosts,
    UsedCosts,
    Stock
};
enum class EVhcBmiQuery
{
    None,
    NewSales,
    OtherIncome,
    UsedSales,
    NewCosts,
    UsedCosts,
    Stock
};

// A three-valued condition of the new-vehicle sales: not, yes or any.
enum class ETri
{
    Not = 0,
    Yes = 1,
    Any = -1
};

struct TNewSalesFilter
{
    ETri reseller = ETri::Any, employee = ETri::Any;
    int kind = -1;                        // fajta 0 passenger, 1 commercial, -1 any
    int categoryFrom = 0, categoryTo = 0; // inclusive; 0 and 0: any category
    ETri sameBrand = ETri::Any;           // the order's brand equal to the chosen one
    ETri fleet = ETri::Any;               // yes: a fleet sale
};

struct TVhcBmiNode
{
    int textId = 0;
    QString text;    // the caption when the language file has none
    int parent = -1; // index of the parent node in the tree's list
    EVhcBmiQuery query = EVhcBmiQuery::None;
    QList<int> blocks; // the blocks of the query, in their order
    TNewSalesFilter filter;
    QString modelCode; // a model-category child: the category's code
};

// The nodes of a tree, parents before their children, in display order.
const QList<TVhcBmiNode> &VhcBmiTreeNodes(EVhcBmiTree tree);
bool VhcBmiIsParent(EVhcBmiTree tree, int node);
// The server method that answers the query family.
QString VhcBmiMethod(EVhcBmiQuery query);
// The parameters of the call: the interval, then for the new-vehicle sales the brand,
// the full-net switch and the node's conditions, for the others the blocks and (stock)
// the detailed switch.
QVariantList VhcBmiParams(const TVhcBmiNode &node, const QString &from, const QString &to, int brand,
                          bool fullNet, bool detailed);

} // namespace qiro::statistics
