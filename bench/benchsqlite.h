#pragma once
// Runs SQL on a benchmark's own SQLite database (its seed data), printing SQLite's error
// with the benchmark's name; true when it ran.

#include <QByteArray>
#include <sqlite3.h>

#include <cstdio>

inline bool BenchSqlExec(sqlite3 *db, const QByteArray &sql, const char *bench)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", bench, error);
        sqlite3_free(error);
    }
    return rc == SQLITE_OK;
}
