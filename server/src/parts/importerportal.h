#pragma once
// What the stand-in importer's handlers share: the session user's importer account.

#include <QJsonObject>

namespace qiro::server {

class Database;
struct RpcContext;

// The importer account of the session's user; refused (-20900) when there is none.
QJsonObject importerPortalAccount(Database &db, const RpcContext &ctx);

} // namespace qiro::server
