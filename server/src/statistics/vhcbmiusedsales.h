#pragma once
// The used-vehicle sales behind the vehicle statistics, shared by their details and their
// report figures.

#include <QJsonValue>

namespace qiro::server {

class Database;

// The rows of the details' used-vehicle sales block for the interval from..to (dates, the
// to-date taken whole). A vehicle block (1 to 7) gives one row per valid used-vehicle
// invoice of the interval with its deal's order number, its net (inv_value) and the
// vehicle's purchase value (elabe); an income block (8 to 12) one row per line booked to
// its categories with its value (inv_value) and cost (elabe).
QJsonValue vhcBmiUsedSales(Database &db, const QJsonValue &from, const QJsonValue &to, qint64 block);

} // namespace qiro::server
