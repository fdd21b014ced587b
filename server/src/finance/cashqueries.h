#pragma once
// The cash document lists the finance windows read.

#include <QJsonObject>
#include <QJsonValue>

namespace qiro::server {

class Database;
struct RpcContext;

// The cash document heads of the query window's criteria document.
QJsonValue cashDocumentQuery(Database &db, RpcContext &ctx, const QJsonObject &doc);

} // namespace qiro::server
