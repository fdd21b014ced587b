#pragma once
// The used-vehicle sales behind the vehicle statistics, shared by their details and their
// report figures.

#include <QJsonValue>

namespace qiro::server {

class Database;

// The rows of the details' used-vehicle sales block (1 to 7, the vehicle blocks) for the
// interval from..to (dates, the to-date taken whole): one row per valid used-vehicle
// invoice of the interval with its deal's order number, its net (inv_value) and the
// vehicle's purchase value (elabe).
QJsonValue vhcBmiUsedSales(Database &db, const QJsonValue &from, const QJsonValue &to, qint64 block);

} // namespace qiro::server
