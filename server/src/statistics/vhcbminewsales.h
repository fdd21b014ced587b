#pragma once
// The new-vehicle sales behind the vehicle statistics, shared by their details and their
// report figures.

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

class Database;

// VhcBmiDetails.new_sales(from, to, brand, full net, reseller, employee, kind, category
// from, category to, same brand, fleet), each condition -1 any, 0 not, 1 yes: one row per
// new-vehicle order whose final invoices in the interval sum above 0, with its category
// code, net, purchase value (elabe), margin and the manufacturer's support (tamogatas).
QJsonValue vhcBmiNewSales(Database &db, const QJsonArray &p);

// The rows of the vehicle statistics details that the report's rows count as well.
enum class EVhcBmiRows
{
    OtherIncome,  // other_income(from, to, blocks): 1 extra warranty, 2 subcontractor work,
                  // 3 other services, 4 other discounts, 5 to 8 finance and insurance fees
    NewCosts,     // new_costs(from, to, blocks): the department's costs by category, 1 to 9
    Stock,        // stock(from, to, blocks, detailed): 1 and 2 new passenger and commercial
                  // vehicles on stock at the to-date, 3 sold by no salesman, 4 to 7 used
    SharedMargin, // shared_margin(from, to): the parts margin shared with the department
};
QJsonValue vhcBmiDetailRows(Database &db, EVhcBmiRows rows, const QJsonArray &p);

// The new-vehicle report's rows beyond its model tables, each from the documents its
// details line lists: the sales to resellers (B58, B59) and of other makes (B61, B62),
// the other sales and incomes (B66 to B68, B70 to B75), the costs (B78, B79, B82, B83,
// B88, B90 to B92, B94), the new-vehicle stock at the to-date (B100, B101, B102) and the
// vehicles sold by no salesman (B104). Adds each figure to cells under "B<row>_<key>".
void vhcBmiNcarOtherRows(Database &db, const QString &from, const QString &to, qint64 brand, bool fullNet,
                         QHash<QString, double> &cells);

} // namespace qiro::server
