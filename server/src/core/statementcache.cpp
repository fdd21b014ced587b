#include "statementcache.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace qiro::server {

namespace {

// A connection that keeps a few hundred texts at most: a statement built with names in
// it (a table's key lookup) is kept per name, and nothing grows without end.
constexpr size_t MaxKeptStatements = 512;

struct KeptStatement
{
    sqlite3_stmt *stmt = nullptr;
    bool busy = false;
};

struct ConnectionStatements
{
    const bool *clientActive = nullptr;
    std::unordered_map<std::string, KeptStatement> bySql;
};

// Connections are opened and closed rarely and each is used by one thread at a time: the
// lock guards the list of connections only, not what each keeps.
struct StatementRegistry
{
    std::mutex lock;
    std::map<sqlite3 *, std::unique_ptr<ConnectionStatements>> byConnection;
};

StatementRegistry &registry()
{
    // Never destroyed: a database closed while the process ends still finds it.
    static StatementRegistry *const r = new StatementRegistry;
    return *r;
}

ConnectionStatements *statementsOf(sqlite3 *db)
{
    StatementRegistry &r = registry();
    const std::lock_guard<std::mutex> guard(r.lock);
    const auto found = r.byConnection.find(db);
    return found == r.byConnection.end() ? nullptr : found->second.get();
}

} // namespace

void keepStatementsOf(sqlite3 *db, const bool *clientActive)
{
    auto kept = std::make_unique<ConnectionStatements>();
    kept->clientActive = clientActive;
    StatementRegistry &r = registry();
    const std::lock_guard<std::mutex> guard(r.lock);
    r.byConnection[db] = std::move(kept);
}

void forgetStatementsOf(sqlite3 *db)
{
    std::unique_ptr<ConnectionStatements> kept;
    {
        StatementRegistry &r = registry();
        const std::lock_guard<std::mutex> guard(r.lock);
        const auto found = r.byConnection.find(db);
        if (found == r.byConnection.end())
            return;
        kept = std::move(found->second);
        r.byConnection.erase(found);
    }
    for (auto &[sql, statement] : kept->bySql)
        sqlite3_finalize(statement.stmt);
}

ServerStatement::ServerStatement(sqlite3 *db, const char *sql)
{
    ConnectionStatements *kept = statementsOf(db);
    if (kept && !*kept->clientActive) {
        auto found = kept->bySql.find(sql);
        if (found == kept->bySql.end() && kept->bySql.size() < MaxKeptStatements) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK || !stmt) {
                sqlite3_finalize(stmt);
                return;
            }
            found = kept->bySql.emplace(sql, KeptStatement{stmt, false}).first;
        }
        if (found != kept->bySql.end() && !found->second.busy) {
            m_stmt = found->second.stmt;
            m_busy = &found->second.busy;
            *m_busy = true;
            return;
        }
    }
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

ServerStatement::~ServerStatement()
{
    if (!m_busy) {
        sqlite3_finalize(m_stmt);
        return;
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    *m_busy = false;
}

} // namespace qiro::server
