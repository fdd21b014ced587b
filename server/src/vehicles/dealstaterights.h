#pragma once
// Who may move a vehicle deal's status (customer_status), which only its procedures write:
// each step of the deal cards asks what the button that takes it asks, and setting the status
// by hand on a card asks first-level support, or the right and the installation's setting that
// open the status box to the user.

#include <QtGlobal>

namespace qiro::server {

class Database;

// The user belongs to the first-level support group.
bool dealStateSupport(Database &db, qint64 userId);
// The user belongs to the worker group of the code (first-level support counts as every
// group, as the cards ask it).
bool dealStateWorkerGroup(Database &db, qint64 userId, int custypeCode);
// The installation's setting of the code is on.
bool dealStateSetting(Database &db, const char *code);
// The refusal of a status step the user may not take (-20403).
[[noreturn]] void refuseDealState(const QString &what);
// Refuses (-20403) a user outside first-level support: a card is handed to the
// synchronisation only by them, as the lists' synchronise commands ask.
void requireDealSyncSupport(Database &db, qint64 userId);

} // namespace qiro::server
