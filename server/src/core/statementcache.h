#pragma once
// The server's own statements of a connection (the right checks every client statement
// runs, the lookups of the SQL functions), prepared once per connection and kept: preparing
// one again for every use costs more than running it.
//
// Only statements prepared outside a client statement are kept: inside one, the client
// authorizer judges what a statement reads (and for whom), so such a statement is prepared
// for its one use, as before. A kept statement that SQLite prepares again after a change of
// the schema is prepared by the server's own rules too, since it only runs outside.

#include <sqlite3.h>

namespace qiro::server {

// Keeps the statements of a connection from now on; `clientActive` tells whether a client
// statement is running on it (read at every use, owned by whoever opened the connection).
void keepStatementsOf(sqlite3 *db, const bool *clientActive);
// Finalizes what the connection kept and keeps nothing more: before it closes.
void forgetStatementsOf(sqlite3 *db);

// One use of a statement on a connection: the kept one when it is free, else one of its own
// (a call from inside the same statement, a connection that keeps none, a client
// statement running), finalized at the end. The kept one is reset and its values cleared
// at the end, so that it holds no read of the database.
class ServerStatement
{
public:
    ServerStatement(sqlite3 *db, const char *sql);
    ~ServerStatement();
    ServerStatement(const ServerStatement &) = delete;
    ServerStatement &operator=(const ServerStatement &) = delete;

    // Null when the statement did not prepare (sqlite3_errmsg tells why).
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
    bool *m_busy = nullptr; // the kept statement's mark, while this use holds it
};

} // namespace qiro::server
