#pragma once
// The live accounting user (clerk) a call comes from; the writers of the accountant's own
// documents and templates refuse anyone else.

#include <QtGlobal>

namespace qiro::server {

class Database;
struct ProcedureCall;

// The clerk's id; an ORA-20001 refusal for a caller who is no live accounting user.
qint64 requireLiveClerk(Database &db, const ProcedureCall &call);

} // namespace qiro::server
