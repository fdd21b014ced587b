#pragma once
// The new-vehicle sales behind the vehicle statistics, shared by their details and their
// report figures.

#include <QJsonArray>
#include <QJsonValue>

namespace qiro::server {

class Database;

// VhcBmiDetails.new_sales(from, to, brand, full net, reseller, employee, kind, category
// from, category to, same brand, fleet), each condition -1 any, 0 not, 1 yes: one row per
// new-vehicle order whose final invoices in the interval sum above 0, with its category
// code, net, purchase value (elabe), margin and the manufacturer's support (tamogatas).
QJsonValue vhcBmiNewSales(Database &db, const QJsonArray &p);

} // namespace qiro::server
