#pragma once
// The accounting prefixes share their procedure names (INSERT_PREFIX, UPDATE_PREFIX) with the
// document prefixes; a call with the accounting's parameters ("pprefix_value") is theirs.

#include <QJsonObject>

namespace qiro::server {

class Database;
struct ProcedureCall;

// Whether the call is the accounting prefix register's.
bool isAccountingPrefixCall(const ProcedureCall &call);
// The accounting prefix (a prefix row with a status of its own) for everybody or for one
// administrator, for a user allowed to post invoices; its text is fixed once it exists.
QJsonObject accountingPrefixWrite(Database &db, const ProcedureCall &call, bool insert);

} // namespace qiro::server
