#include "serverclock.h"

#include "base/testclock.h"

#include <mutex>
#include <sqlite3.h>

namespace {

// Milliseconds from the Julian day 0 to the Unix epoch, as SQLite counts its time.
constexpr sqlite3_int64 JulianEpochMs = 210866760000000LL;

sqlite3_vfs g_clockVfs;

// SQLite asks it twice for every statement it runs (the connections time their statements),
// so the moment is taken without a date in the local zone: the same milliseconds as
// ServerNow().
int clockCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    *out = JulianEpochMs + QDateTime::currentMSecsSinceEpoch() + qiro::TestClockOffsetMs().value_or(0);
    return SQLITE_OK;
}

int clockCurrentTime(sqlite3_vfs *vfs, double *out)
{
    sqlite3_int64 ms = 0;
    clockCurrentTimeInt64(vfs, &ms);
    *out = double(ms) / 86400000.0;
    return SQLITE_OK;
}

} // namespace

QDateTime ServerNow()
{
    return qiro::SystemOrTestNow();
}

QDate ServerToday()
{
    return ServerNow().date();
}

QString ServerNowText()
{
    return ServerNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void InstallServerClockForSqlite()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The readers run side by side: SQLite's count of its memory in use would take one
        // lock of the whole process at every allocation of every connection, and nothing
        // reads it.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_initialize();
        sqlite3_vfs *base = sqlite3_vfs_find(nullptr);
        if (!base)
            return;
        // The platform's file system with only its clock replaced; its own data (the
        // unix file system keeps its method finder there) comes along.
        g_clockVfs = *base;
        g_clockVfs.zName = "qiro-clock";
        g_clockVfs.xCurrentTime = clockCurrentTime;
        if (g_clockVfs.iVersion >= 2)
            g_clockVfs.xCurrentTimeInt64 = clockCurrentTimeInt64;
        sqlite3_vfs_register(&g_clockVfs, 1);
    });
}
