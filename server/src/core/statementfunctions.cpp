/*
 * Makes one SQL statement callable as an SQL function: registration stores its UTF-8 text for each
 * argument count, and a call prepares that text on the calling connection, binds the arguments by
 * position and returns the first column of the first row.
 */
#include "statementfunctions.h"

#include "database.h"

#include <QByteArray>

#include <sqlite3.h>

namespace qiro::server {

namespace {

struct StatementFunction
{
    QByteArray sql;
};

void runStatementFunction(sqlite3_context *ctx, int argc, sqlite3_value **v)
{
    const auto *statement = static_cast<const StatementFunction *>(sqlite3_user_data(ctx));
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, statement->sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    for (int i = 0; i < argc && i < sqlite3_bind_parameter_count(stmt); ++i)
        sqlite3_bind_value(stmt, i + 1, v[i]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    // Finalizing has to wait until the result is set, because the column value belongs to the
    // statement's current row.
    sqlite3_finalize(stmt);
}

} // namespace

void RegisterStatementFunction(Database &db, const char *name, const QList<int> &argumentCounts, const QString &sql)
{
    // Each count gets an object of its own, since each registration carries a destructor that
    // deletes it.
    for (const int count : argumentCounts)
        db.registerFunction(name, count, SQLITE_UTF8, new StatementFunction{sql.toUtf8()}, &runStatementFunction,
                            [](void *p) { delete static_cast<StatementFunction *>(p); });
}

} // namespace qiro::server
